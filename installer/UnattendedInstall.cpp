#include "UnattendedInstall.h"

#include "InstallPrerequisites.h"
#include "InstallTexts.h"
#include "KitCheck.h"
#include "SystemError.h"
#include "SystemQueries.h"
#include "WizardTexts.h"
#include "common/QuietShell.h"
#include "common/RunLog.h"

namespace noctara::installer {
namespace {

constexpr int kBoxOk = 1;  // IDOK, the answer to a box nobody sees

// The installation page's progress as log lines; a warning (files not copied) makes the run fail.
class LogDisplay : public StepDisplay {
 public:
  LogDisplay(RunLog& log, Language language) : log_(log), language_(language) {}

  void StepBegins(InstallStep step) override { log_.Add(StepText(step, language_)); }
  void StepEnds(InstallStep) override { log_.Add("  correcto."); }
  void ShowFinalNotice() override { log_.Add(InstallTextIn(InstallText::FinalNotice, language_)); }
  void ShowWarning(const std::string& text) override {
    log_.Add("  AVISO: " + text);
    warned_ = true;
  }
  bool Warned() const { return warned_; }

 private:
  RunLog& log_;
  Language language_;
  bool warned_ = false;
};

int Refuse(RunLog& log, const std::string& text, int code) {
  log.Add("Instalación rechazada, nada cambiado: " + text);
  log.Add("Código de salida " + std::to_string(code) + ".");
  return code;
}

// The same texts the explanation page shows.
int RefusePrerequisite(sys::System& system, RunLog& log, Prerequisite failed, Language language) {
  switch (failed) {
    case Prerequisite::UnsupportedRelease:
      return Refuse(log,
                    std::string(Text(TextId::UnsupportedRelease, language)) + " " + Text(TextId::NotPreparedFor, language) +
                        WindowsVersionName(system),
                    exitcode::kUnsupportedWindows);
    case Prerequisite::NotAdministrator:
      return Refuse(log, Text(TextId::NotAdministrator, language), exitcode::kNotAdministrator);
    case Prerequisite::ServicePresent:
      return Refuse(log, Text(TextId::ServiceExists, language), exitcode::kServicePresent);
    case Prerequisite::Met:
      break;
  }
  return exitcode::kInstalled;
}

}  // namespace

int RunUnattendedInstallation(sys::System& windows, const InstallerCommand& command, const InstallationOptions& options) {
  RunLog log(windows, command.logPath);
  // A box the procedure would show (a program that cannot start, a service that did not start)
  // goes to the log and fails the run.
  bool boxShown = false;
  QuietShell shell(windows.shell, [&log, &boxShown](const std::string& text, std::uint32_t) {
    log.Add("  AVISO: " + text);
    boxShown = true;
    return kBoxOk;
  });
  sys::System system = WithShell(windows, shell);
  if (!log.Add("Instalación desatendida de Noctara.")) return exitcode::kBadSwitches;
  if (command.mode != InstallerMode::Unattended) return Refuse(log, command.error, exitcode::kBadSwitches);
  const InstallerSettings& settings = command.settings;
  log.Add("Tipo " + settings.InstallationTypeName() + ", idioma " + settings.LanguageName() + ", " +
          std::to_string(settings.shutdownMinutes) + " minutos sin usuario.");
  if (!KitFitsWindows(system)) return Refuse(log, WrongKitText(), exitcode::kUnsupportedWindows);
  if (const Prerequisite failed = CheckPrerequisites(system); failed != Prerequisite::Met) {
    return RefusePrerequisite(system, log, failed, settings.language);
  }

  // A management tool may start the program from any folder: the kit is the program's own.
  InstallationOptions fromKit = options;
  const std::string program = system.files.GetModuleFileName();
  fromKit.sourceFolder = program.substr(0, program.rfind('\\') + 1);
  LogDisplay display(log, settings.language);
  try {
    RunInstallation(system, settings, fromKit, display);
  } catch (const SystemError& error) {
    log.Add(std::string("  ERROR: ") + error.what());
    log.Add("Código de salida " + std::to_string(exitcode::kStepFailed) + ".");
    return exitcode::kStepFailed;
  }
  const int code = display.Warned() || boxShown ? exitcode::kStepFailed : exitcode::kInstalled;
  log.Add("Código de salida " + std::to_string(code) + ".");
  return code;
}

}  // namespace noctara::installer

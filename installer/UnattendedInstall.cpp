#include "installer/UnattendedInstall.h"

#include "common/setup/InstanceLock.h"
#include "common/setup/KeptData.h"
#include "common/setup/ProgramFitsWindows.h"
#include "common/setup/SetupTexts.h"
#include "common/setup/UnattendedRun.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "installer/InstallPrerequisites.h"
#include "installer/WizardTexts.h"
#include "installer/install/InstallTexts.h"
#include "installer/install/KitCheck.h"
#include "installer/install/UndoInstallation.h"

namespace noctara::installer {
namespace {

// The installation page's progress as log lines; a warning (files not copied) or a program that
// could not start makes the run fail, and it is then taken back.
class LogDisplay : public StepDisplay {
 public:
  LogDisplay(RunLog& log, Language language) : log_(log), language_(language) {}

  void StepBegins(InstallStep step) override { log_.Add(StepText(step, language_)); }
  void StepEnds(InstallStep) override { log_.Add("  correcto."); }
  void ShowFinalNotice() override { log_.Add(InstallTextIn(InstallText::FinalNotice, language_)); }
  void ShowWarning(const std::string& text) override {
    log_.Add(LogMark::Warning, text);
    warned_ = true;
  }
  void ShowError(const std::string& text) override { ShowWarning(text); }
  void ShowHarmlessWarning(const std::string& text) override { log_.Add(LogMark::Warning, text); }
  void ShowHarmlessError(const std::string& text) override { ShowHarmlessWarning(text); }
  void Note(const std::string& text) override { log_.Add(LogMark::Forced, text); }
  bool Warned() const { return warned_; }

 private:
  RunLog& log_;
  Language language_;
  bool warned_ = false;
};

int Refuse(UnattendedRun& run, const std::string& text, int code) {
  run.Log().Add("Instalación rechazada, nada cambiado: " + text);
  return run.End(code);
}

// The same texts the explanation page shows.
int RefusePrerequisite(sys::System& system, UnattendedRun& run, Prerequisite failed, Language language) {
  switch (failed) {
    case Prerequisite::UnsupportedRelease:
      return Refuse(run,
                    std::string(Text(TextId::UnsupportedRelease, language)) + " " +
                        Text(TextId::NotPreparedFor, language) + WindowsVersionName(system),
                    exitcode::kUnsupportedWindows);
    case Prerequisite::NotAdministrator:
      return Refuse(run, Text(TextId::NotAdministrator, language), exitcode::kNotAdministrator);
    case Prerequisite::ServicePresent:
      return Refuse(run, Text(TextId::ServiceExists, language), exitcode::kServicePresent);
    case Prerequisite::KitInProgramFolder:
      return Refuse(run, Text(TextId::KitInProgramFolder, language), exitcode::kKitInProgramFolder);
    case Prerequisite::Met:
      break;
  }
  return exitcode::kInstalled;
}

}  // namespace

int RunUnattendedInstallation(sys::System& windows, const InstallerCommand& command,
                              const InstallationOptions& options) {
  // A box the procedure would show (a program that cannot start, a service that did not start)
  // goes to the log and fails the run.
  UnattendedRun run(windows, command.logPath);
  sys::System& system = run.System();
  RunLog& log = run.Log();
  // A log that cannot be written leaves the run without one; it stops nothing.
  log.Add("Instalación desatendida de Noctara.");
  if (command.mode != InstallerMode::Unattended) return Refuse(run, command.error, exitcode::kBadSwitches);
  const InstallerSettings& settings = command.settings;
  log.Add("Tipo " + InstallationTypeName(settings.type) + ", idioma " + LanguageName(settings.language) + ", " +
          std::to_string(settings.shutdownMinutes) + " minutos sin usuario.");
  if (!ProgramFitsWindows(system)) return Refuse(run, WrongKitText(), exitcode::kUnsupportedWindows);
  const InstanceLock lock(system);
  if (lock.AnotherCopyRuns()) {
    return Refuse(run, SetupTextIn(SetupText::AnotherCopy, settings.language), exitcode::kAnotherCopy);
  }
  if (const Prerequisite failed = CheckPrerequisites(system); failed != Prerequisite::Met) {
    return RefusePrerequisite(system, run, failed, settings.language);
  }

  LogDisplay display(log, settings.language);
  bool raised = false;
  try {
    RunInstallation(system, settings, options, display);
  } catch (const SystemError& error) {
    log.Add(LogMark::Error, error.what());
    raised = true;
  }
  if (!raised && !display.Warned()) {
    // The installation holds what was kept now.
    ForgetKeptData(system);
    return run.End(exitcode::kInstalled);
  }
  // What an upgrade kept stays for the next attempt.
  UndoInstallation(system, options.style, settings.language, log);
  return run.End(exitcode::kStepFailed);
}

}  // namespace noctara::installer

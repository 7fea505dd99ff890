#include "uninstaller/UnattendedUninstall.h"

#include <functional>

#include "common/setup/InstanceLock.h"
#include "common/setup/KeptData.h"
#include "common/setup/ProgramFitsWindows.h"
#include "common/setup/SetupTexts.h"
#include "common/setup/UnattendedRun.h"
#include "common/text/Sentence.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "uninstaller/Texts.h"
#include "uninstaller/UninstallSteps.h"
#include "uninstaller/Uninstallation.h"

namespace noctara::uninstaller {
namespace {

// The service program and SetACL run hidden: nobody is there to see them.
const ProgramStyle kQuietStyle{sys::show::kHide};

class LogDisplay : public UninstallDisplay {
 public:
  explicit LogDisplay(RunLog& log) : log_(log) {}
  void StepBegins(UninstallStep step) override { log_.Add(StepText(step)); }
  void StepEnds(UninstallStep step) override {
    if (step != UninstallStep::Finished) log_.Add("  hecho.");
  }
  void ShowWarning(const std::string& text) override {
    log_.Add(LogMark::Warning, text);
    warned_ = true;
  }
  void ShowError(const std::string& text) override { ShowWarning(text); }
  void Note(const std::string& text) override { log_.Add(LogMark::Forced, text); }
  bool Warned() const { return warned_; }

 private:
  RunLog& log_;
  bool warned_ = false;
};

// Runs the actions; false, with the error logged, when one raises.
bool Attempt(RunLog& log, const std::function<void()>& actions) {
  try {
    actions();
    return true;
  } catch (const SystemError& error) {
    log.Add(LogMark::Error, error.what());
    return false;
  }
}

// The users' records, the energy records and the settings copied for the next installation, and
// each record left out said; false, with the error logged, when they could not be kept.
bool KeepForUpgrade(sys::System& system, RunLog& log) {
  log.Add(Text(TextId::KeepStep));
  KeptData kept;
  if (!Attempt(log, [&] { kept = KeepDataForUpgrade(system); })) return false;
  if (!kept.kept) log.Add(std::string("  ") + Text(TextId::NothingToKeep));
  for (const std::string& user : kept.recordsLeftOut) log.Add("  " + Filled(Text(TextId::RecordLeftOut), {user}));
  log.Add("  hecho.");
  return true;
}

int Refuse(UnattendedRun& run, const std::string& text, int code) {
  run.Log().Add("Desinstalación rechazada, nada cambiado: " + text);
  return run.End(code);
}

}  // namespace

int RunUnattendedUninstallation(sys::System& windows, const UninstallerCommand& command) {
  // A box the steps would show (a program that cannot start) goes to the log and fails the run.
  UnattendedRun run(windows, command.logPath);
  sys::System& system = run.System();
  RunLog& log = run.Log();
  // A log that cannot be written leaves the run without one; it stops nothing.
  log.Add("Desinstalación desatendida de Noctara.");
  if (command.mode != UninstallerMode::Unattended) return Refuse(run, command.error, exitcode::kBadSwitches);
  if (!ProgramFitsWindows(system)) return Refuse(run, Text(TextId::WrongBuild), exitcode::kWrongBuild);
  const InstanceLock lock(system);
  if (lock.AnotherCopyRuns())
    return Refuse(run, SetupTextIn(SetupText::AnotherCopy, Language::Spanish), exitcode::kAnotherCopy);
  if (!IsAdministrator(system)) return Refuse(run, Text(TextId::NotAdministrator), exitcode::kNotAdministrator);

  // Nothing is removed when what an upgrade keeps could not be kept.
  if (command.purpose != UninstallPurpose::Removal && !KeepForUpgrade(system, log)) {
    return run.End(exitcode::kNotAllRemoved);
  }
  if (command.purpose == UninstallPurpose::KeepOnly) return run.End(exitcode::kRemoved);

  LogDisplay display(log);
  bool ran = Attempt(log, [&] { RunUninstallationSteps(system, kQuietStyle, display, command.purpose); });
  // Even after an error: what is still there is what the administrator has to see to.
  std::string notice;
  ran = Attempt(log, [&] { notice = LeftBehindNotice(system); }) && ran;
  if (!notice.empty()) log.Add(LogMark::Warning, notice);
  const bool clean = ran && notice.empty() && !display.Warned();
  return run.End(clean ? exitcode::kRemoved : exitcode::kNotAllRemoved);
}

}  // namespace noctara::uninstaller

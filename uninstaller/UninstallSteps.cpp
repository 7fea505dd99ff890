#include "uninstaller/UninstallSteps.h"

#include <functional>

#include "common/settings/RegistrySchema.h"
#include "common/setup/KeptData.h"
#include "common/setup/ServiceOperations.h"
#include "common/windows/SystemQueries.h"
#include "uninstaller/Texts.h"
#include "uninstaller/Uninstallation.h"

namespace noctara::uninstaller {
namespace {

void Run(UninstallDisplay& display, UninstallStep step, const std::function<void()>& actions) {
  display.StepBegins(step);
  actions();
  display.StepEnds(step);
}

}  // namespace

const char* StepText(UninstallStep step) {
  switch (step) {
    case UninstallStep::StopService:
      return texts::kStopStep;
    case UninstallStep::UnregisterService:
      return texts::kUnregisterStep;
    case UninstallStep::DeleteFiles:
      return texts::kFilesStep;
    case UninstallStep::DeleteKeys:
      return texts::kRegistryStep;
    case UninstallStep::Finished:
      break;
  }
  return texts::kEndStep;
}

void RunUninstallationSteps(sys::System& system, const ProgramStyle& style, UninstallDisplay& display,
                            UninstallPurpose purpose) {
  Run(display, UninstallStep::StopService, [&] { StopServiceWait(system, "", schema::kServiceName); });
  Run(display, UninstallStep::UnregisterService, [&] {
    const ProgramOutcome unregistered = UnregisterServiceProgram(system, style);
    if (!unregistered.started) display.ShowError(unregistered.failure);
    if (unregistered.EndedWithError()) {
      display.ShowWarning(std::string(texts::kStepFailed) + "\"" + texts::kUnregisterStep +
                          "\": Vatigard.exe /uninstall /silent" + texts::kProgramEndedWith +
                          std::to_string(unregistered.exitCode) + ".");
    }
  });
  Run(display, UninstallStep::DeleteFiles, [&] {
    DeleteInstalledFiles(system);
    ScheduleProgramFolderRemoval(system);
  });
  Run(display, UninstallStep::DeleteKeys, [&] {
    for (const std::string& key : DeleteConfigurationKeys(system)) display.Note(TakenOverNotice(key));
    if (purpose == UninstallPurpose::Removal) {
      for (const std::string& key : ForgetStaleKeptData(system)) display.Note(TakenOverNotice(key));
    }
    if (GetWindowsVersion(system) != kWindowsXP) return;
    const Revocation revoked = RevokeProfileAccess(system, style);
    for (const ProgramOutcome& run : revoked.runs) {
      if (!run.started) display.ShowError(run.failure);
    }
    if (!revoked.powerKeysGivenBack) display.ShowWarning(texts::kPowerKeysKept);
  });
  Run(display, UninstallStep::Finished, [] {});
}

}  // namespace noctara::uninstaller

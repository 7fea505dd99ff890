/*
 * Defines the one ordered list of removal steps that both the window and the unattended run go
 * through. Each step's actions are wrapped by Run, so the display hears StepBegins before and
 * StepEnds after. Programs that fail to start or end with an error are reported through the
 * display, and the steps go on. An exception raised by an action leaves that step without StepEnds
 * and skips every later step.
 */
#include "uninstaller/UninstallSteps.h"

#include <functional>

#include "common/settings/RegistrySchema.h"
#include "common/setup/KeptData.h"
#include "common/setup/ServiceOperations.h"
#include "common/setup/SetupTexts.h"
#include "common/windows/SystemQueries.h"
#include "uninstaller/Texts.h"
#include "uninstaller/Uninstallation.h"

namespace noctara::uninstaller {
namespace {

// StepEnds is reached only when the actions return. If they throw, the display sees the step begin
// but never end.
void Run(UninstallDisplay& display, UninstallStep step, const std::function<void()>& actions) {
  display.StepBegins(step);
  actions();
  display.StepEnds(step);
}

}  // namespace

// Finished, and any value outside the switch, gives the end text.
const char* StepText(UninstallStep step) {
  switch (step) {
    case UninstallStep::StopService:
      return Text(TextId::StopStep);
    case UninstallStep::UnregisterService:
      return Text(TextId::UnregisterStep);
    case UninstallStep::DeleteFiles:
      return Text(TextId::FilesStep);
    case UninstallStep::DeleteKeys:
      return Text(TextId::RegistryStep);
    case UninstallStep::Finished:
      break;
  }
  return Text(TextId::EndStep);
}

void RunUninstallationSteps(sys::System& system, const ProgramStyle& style, UninstallDisplay& display,
                            UninstallPurpose purpose) {
  Run(display, UninstallStep::StopService, [&] { StopServiceWait(system, "", schema::kServiceName); });
  Run(display, UninstallStep::UnregisterService, [&] {
    const ProgramOutcome unregistered = UnregisterServiceProgram(system, style);
    // A program that never started is reported as an error with the system's text. One that
    // started but ended with an error becomes a warning that names its command line and exit code.
    if (!unregistered.started) display.ShowError(unregistered.failure);
    if (unregistered.EndedWithError()) {
      const std::string program =
          SetupTextIn(SetupText::ProgramEndedWith, Language::Spanish,
                      {"Vatigard.exe /uninstall /silent", std::to_string(unregistered.exitCode)});
      display.ShowWarning(
          SetupTextIn(SetupText::StepFailed, Language::Spanish, {Text(TextId::UnregisterStep), program}));
    }
  });
  Run(display, UninstallStep::DeleteFiles, [&] {
    DeleteInstalledFiles(system);
    ScheduleProgramFolderRemoval(system);
  });
  Run(display, UninstallStep::DeleteKeys, [&] {
    // Each key the deletion had to take over is passed on as a note rather than a warning, so it
    // does not fail an unattended run.
    for (const std::string& key : DeleteConfigurationKeys(system)) display.Note(TakenOverNotice(key));
    // Only a plain removal forgets data kept by an earlier upgrade. An Upgrade run leaves it for
    // the next installation.
    if (purpose == UninstallPurpose::Removal) {
      for (const std::string& key : ForgetStaleKeptData(system)) display.Note(TakenOverNotice(key));
    }
    // Profile access is revoked only on Windows XP. On any other version the step ends here.
    if (GetWindowsVersion(system) != kWindowsXP) return;
    const Revocation revoked = RevokeProfileAccess(system, style);
    for (const ProgramOutcome& run : revoked.runs) {
      if (!run.started) display.ShowError(run.failure);
    }
    if (!revoked.powerKeysGivenBack) display.ShowWarning(Text(TextId::PowerKeysKept));
  });
  // The Finished step has no actions; it exists so the display can tick and highlight the last
  // box.
  Run(display, UninstallStep::Finished, [] {});
}

}  // namespace noctara::uninstaller

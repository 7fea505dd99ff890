#include "installer/install/RunInstallation.h"

#include "common/settings/RegistrySchema.h"
#include "common/setup/InstallationParts.h"
#include "common/setup/InstalledPlaces.h"
#include "common/setup/KeptData.h"
#include "common/setup/Removal.h"
#include "common/setup/ServiceOperations.h"
#include "common/setup/SetupTexts.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"
#include "installer/install/CopyInstallFiles.h"
#include "installer/install/GrantProfileAccess.h"
#include "installer/install/InstallFolders.h"
#include "installer/install/InstallTexts.h"
#include "installer/install/StartMenuShortcut.h"
#include "installer/install/WriteInstallerConfiguration.h"

namespace noctara::installer {
namespace {

constexpr std::uint32_t kStepPauseMilliseconds = 1000;
constexpr std::uint32_t kFinalPauseMilliseconds = 3000;

template <typename Actions>
void RunStep(sys::System& system, StepDisplay& display, InstallStep step, const Actions& actions) {
  display.StepBegins(step);
  actions();
  system.clock.Sleep(kStepPauseMilliseconds);
  display.StepEnds(step);
}

std::string CopyFailedText(const std::vector<std::string>& files, Language language) {
  std::string text = InstallTextIn(InstallText::CopyFailed, language);
  for (std::size_t i = 0; i < files.size(); ++i) text += (i ? ", " : "") + files[i];
  return text + ".";
}

// How a shortfall is shown: a warning, or one the system works without.
using Show = void (StepDisplay::*)(const std::string&);

// A step whose actions ran but did not all do their part: said at once, naming the step.
void SayStepFailed(StepDisplay& display, InstallStep step, const std::string& what, Language language,
                   Show show = &StepDisplay::ShowWarning) {
  (display.*show)(SetupTextIn(SetupText::StepFailed, language, {StepText(step, language), what}));
}

void SayNotStarted(StepDisplay& display, const ProgramOutcome& outcome) {
  if (!outcome.started) display.ShowError(outcome.failure);
}

void CheckProgramEnded(StepDisplay& display, InstallStep step, const std::string& program,
                       const ProgramOutcome& outcome, Language language, Show show = &StepDisplay::ShowWarning) {
  if (!outcome.EndedWithError()) return;
  SayStepFailed(display, step,
                SetupTextIn(SetupText::ProgramEndedWith, language, {program, std::to_string(outcome.exitCode)}),
                language, show);
}

}  // namespace

void RunInstallation(sys::System& system, const InstallerSettings& settings, const InstallationOptions& options,
                     StepDisplay& display) {
  const std::string source = options.sourceFolder.empty() ? SourceFolder(system) : options.sourceFolder;
  const std::string permissionTool =
      options.permissionTool.empty() ? JoinPath(source, "SetACL.exe") : options.permissionTool;
  const WindowsVersion version = GetWindowsVersion(system);

  RunStep(system, display, InstallStep::Checks, [&] {
    // A removal of the program folder scheduled by an uninstallation must not hit this one.
    DeleteRegValue(system, sys::RegRoot::LocalMachine, schema::kRunOnceKey, schema::kFolderRemovalValue);
    for (const std::string& key :
         DeleteRegKey(system, sys::RegRoot::LocalMachine, installation::kConfigurationKey.parent,
                      installation::kConfigurationKey.name)) {
      display.Note(SetupTextIn(SetupText::TakenOver, settings.language, {key}));
    }
  });
  const Language language = settings.language;
  std::vector<std::string> notCopied;
  RunStep(system, display, InstallStep::CopyFiles, [&] {
    const CopyOutcome copied = CopyInstallFiles(system, settings, version, source);
    notCopied = copied.notCopied;
    if (!copied.folderEmptied) {
      SayStepFailed(display, InstallStep::CopyFiles,
                    InstallTextIn(InstallText::FolderNotEmptied, language) + ProgramFolder(system), language);
    }
    CreateStartMenuShortcuts(system, settings, ProgramFolder(system));
  });
  RunStep(system, display, InstallStep::Registry, [&] {
    // The PC works without hibernation: a failure to turn it on fails no run.
    const ProgramOutcome hibernation = WriteInstallerConfiguration(system, settings, options.style);
    // Before the grants, so that the records put back get the users' access as new ones do.
    RestoreKeptData(system);
    if (!hibernation.started) display.ShowHarmlessError(hibernation.failure);
    CheckProgramEnded(display, InstallStep::Registry, "powercfg.exe /hibernate on", hibernation, language,
                      &StepDisplay::ShowHarmlessWarning);
    const std::vector<ProgramOutcome> grants = GrantProfileAccess(system, options.style, version, permissionTool);
    for (const ProgramOutcome& run : grants) SayNotStarted(display, run);
    CheckProgramEnded(display, InstallStep::Registry, "SetACL.exe", FirstShortfall(grants), language);
  });
  RunStep(system, display, InstallStep::InstallService, [&] {
    const ProgramOutcome registered = RegisterServiceProgram(system, options.style);
    SayNotStarted(display, registered);
    CheckProgramEnded(display, InstallStep::InstallService, "vatigard.exe /install /silent", registered, language);
  });
  RunStep(system, display, InstallStep::StartService, [&] {
    if (!StartServiceChecked(system)) display.ShowWarning(InstallTextIn(InstallText::ServiceNotStarted, language));
  });

  if (!notCopied.empty()) display.ShowWarning(CopyFailedText(notCopied, settings.language));
  display.StepBegins(InstallStep::Finished);
  display.ShowFinalNotice();
  system.clock.Sleep(kFinalPauseMilliseconds);
  display.StepEnds(InstallStep::Finished);
}

}  // namespace noctara::installer

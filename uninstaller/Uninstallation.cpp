#include "uninstaller/Uninstallation.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/InstallationRemoval.h"
#include "common/setup/InstalledPlaces.h"
#include "common/setup/SetupTexts.h"
#include "uninstaller/FolderRemovalCommand.h"
#include "uninstaller/Texts.h"

namespace noctara::uninstaller {

const ProgramStyle kUninstallerStyle{sys::show::kShowNormal};

void ScheduleProgramFolderRemoval(sys::System& system) {
  // Run at the next logon, when nothing runs from the folder any more. A plain string with the
  // folder written out: not every client that runs these values expands them.
  WriteString(system, sys::RegRoot::LocalMachine, schema::kRunOnceKey, schema::kFolderRemovalValue,
              FolderRemovalCommand(ProgramFolder(system)));
}

std::string LeftBehindNotice(sys::System& system) {
  const std::vector<std::string> parts = RemainingParts(system);
  if (parts.empty()) return "";
  std::string text = Text(TextId::LeftBehind);
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) text += index + 1 == parts.size() ? " y " : ", ";
    text += parts[index];
  }
  return text + ".";
}

std::string TakenOverNotice(const std::string& key) {
  return SetupTextIn(SetupText::TakenOver, Language::Spanish, {key});
}

}  // namespace noctara::uninstaller

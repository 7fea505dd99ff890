#include "installer/install/StartMenuShortcut.h"

#include <vector>

#include "common/setup/InstallationParts.h"
#include "common/setup/InstalledPlaces.h"
#include "common/text/Text.h"

namespace noctara::installer {

void CreateStartMenuShortcuts(sys::System& system, const InstallerSettings& settings,
                              const std::string& programFolder) {
  std::vector<const installation::Shortcut*> wanted;
  for (const installation::Shortcut& shortcut : installation::kShortcuts) {
    // The release plays no part in a shortcut.
    if (installation::Includes(shortcut.when, settings.type, kWindows7)) wanted.push_back(&shortcut);
  }
  if (wanted.empty()) return;
  const std::string folder = StartMenuFolder(system);
  if (folder.empty()) return;
  system.files.CreateDirectory(folder);
  for (const installation::Shortcut* shortcut : wanted) {
    CreateShellLink(system, JoinPath(programFolder, shortcut->program), shortcut->fileName, folder, programFolder, "",
                    shortcut->description);
  }
}

std::string CreateShellLink(sys::System& system, const std::string& target, const std::string& fileName,
                            const std::string& folder, const std::string& workingFolder, const std::string& arguments,
                            const std::string& description) {
  sys::ShellLink link;
  link.target = target;
  link.arguments = arguments;
  link.description = description;
  link.workingDirectory = workingFolder.empty() ? target.substr(0, target.rfind('\\') + 1) : workingFolder;
  const std::string path = folder + "\\" + fileName;
  system.shell.CreateShellLink(path, link);
  return path;
}

}  // namespace noctara::installer

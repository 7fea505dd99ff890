#include "installer/install/CopyInstallFiles.h"

#include "common/setup/FileMarks.h"
#include "common/setup/InstallationParts.h"
#include "common/setup/InstalledPlaces.h"
#include "common/setup/Removal.h"
#include "common/text/Text.h"
#include "installer/install/InstallFolders.h"

namespace noctara::installer {
CopyOutcome CopyInstallFiles(sys::System& system, const InstallerSettings& settings, WindowsVersion version,
                             const std::string& sourceFolder) {
  const std::string systemFolder = GetSystemDir(system);
  const std::string programFolder = ProgramFolder(system);

  CopyOutcome outcome;
  const auto copy = [&](const std::string& source, const std::string& folder, const std::string& name) {
    const std::string destination = JoinPath(folder, name);
    // An earlier installation from a CD left its copy read-only, and a copy keeps the kit's own
    // attributes and streams: cleared, so that the next installation and the uninstaller can
    // replace and delete it and Windows starts it without asking.
    ClearReadOnly(system, destination);
    if (!system.files.CopyFile(JoinPath(sourceFolder, source), destination, false)) {
      outcome.notCopied.push_back(source);
      return;
    }
    ClearReadOnly(system, destination);
    DropDownloadMark(system, destination);
  };
  const auto copyTo = [&](installation::Folder folder) {
    for (const installation::File& file : installation::kFiles) {
      if (file.folder != folder || !installation::Includes(file.when, settings.type, version)) continue;
      copy(file.kitName, folder == installation::Folder::System ? systemFolder : programFolder, file.name);
    }
  };
  copyTo(installation::Folder::System);
  // Only what this installation copies is to remain in the program folder.
  sys::FileInfo info;
  if (system.files.GetFileInfo(programFolder, &info) && info.isDirectory) {
    outcome.folderEmptied = DeleteFolder(system, programFolder);
  }
  CreateFolderTree(system, programFolder);
  copyTo(installation::Folder::Program);
  return outcome;
}

}  // namespace noctara::installer

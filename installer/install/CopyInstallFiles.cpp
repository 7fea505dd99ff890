#include "installer/install/CopyInstallFiles.h"

#include "common/FileMarks.h"
#include "common/InstalledPlaces.h"
#include "common/Removal.h"
#include "common/Text.h"
#include "installer/install/InstallFolders.h"

namespace noctara::installer {
CopyOutcome CopyInstallFiles(sys::System& system, const InstallerSettings& settings, WindowsVersion version,
                             const std::string& sourceFolder) {
  const std::string systemFolder = GetSystemDir(system);
  const std::string programFolder = ProgramFolder(system);
  const std::string script =
      version == kWindowsXP ? "powercfg_qlmenergy_w2k_xp.cmd" : "powercfg_qlmenergy_vista_w7.cmd";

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
  copy("vatigard.exe", systemFolder, "vatigard.exe");
  copy("noctara.dll", systemFolder, "noctara.dll");
  // Only what this installation copies is to remain in the program folder.
  sys::FileInfo info;
  if (system.files.GetFileInfo(programFolder, &info) && info.isDirectory) {
    outcome.folderEmptied = DeleteFolder(system, programFolder);
  }
  CreateFolderTree(system, programFolder);
  copy("desinstalar.exe", programFolder, "desinstalar.exe");
  copy(script, programFolder, "powercfg_qlmenergy.cmd");
  copy("SetACL.exe", programFolder, "SetACL.exe");
  if (settings.type == InstallationType::Office) copy("perfilqlm.exe", programFolder, "perfilqlm.exe");
  return outcome;
}

}  // namespace noctara::installer

#pragma once
// The kit's files to the system folder and the program folder.
#include <string>
#include <vector>

#include "common/windows/SystemQueries.h"
#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

// Copies the service program and the event message file to the system folder, then empties and
// recreates the program folder and copies the uninstaller, the script variant of the release (as
// "powercfg_qlmenergy.cmd"), SetACL.exe and, for offices, the profile tool. Each copy overwrites;
// one that fails does not stop the others, nor does a program folder that could not be emptied.
// Both folders are read before anything is copied or deleted; a failure raises SystemError.
struct CopyOutcome {
  std::vector<std::string> notCopied;  // the source files that could not be copied, in order
  bool folderEmptied = true;           // false when an earlier program folder could not be deleted
};
CopyOutcome CopyInstallFiles(sys::System& system, const InstallerSettings& settings, WindowsVersion version,
                             const std::string& sourceFolder);

}  // namespace noctara::installer

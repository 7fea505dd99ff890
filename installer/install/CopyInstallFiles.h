#pragma once
// The kit's files to the system folder and the program folder.
#include <string>
#include <vector>

#include "common/SystemQueries.h"
#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

// Copies the service program and the event message file to the system folder, then empties and
// recreates the program folder and copies the uninstaller, the script variant of the release (as
// "powercfg_qlmenergy.cmd"), SetACL.exe and, for offices, the profile tool. Each copy overwrites;
// one that fails does not stop the others. The source files that could not be copied, in order.
// Both folders are read before anything is copied or deleted; a failure raises SystemError.
std::vector<std::string> CopyInstallFiles(sys::System& system, const InstallerSettings& settings,
                                          WindowsVersion version, const std::string& sourceFolder);

}  // namespace noctara::installer

#pragma once
// The start-menu entry of an office installation: a folder in the all users' Programs folder with
// a shortcut to the profile tool.
#include <string>

#include "common/system/System.h"
#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

// Nothing for classrooms. The Programs folder comes from the shell folders' "Common Programs"
// value, or from the shell when that is empty; when both are empty no shortcut is made.
void CreateStartMenuShortcuts(sys::System& system, const InstallerSettings& settings, const std::string& programFolder);

// Saves folder\fileName as a shortcut to target; an empty working folder means the target's own
// folder. The shortcut's full path.
std::string CreateShellLink(sys::System& system, const std::string& target, const std::string& fileName,
                            const std::string& folder, const std::string& workingFolder, const std::string& arguments,
                            const std::string& description);

}  // namespace noctara::installer

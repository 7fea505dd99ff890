#pragma once
// Where an installation of Noctara puts its program folder and its start menu entries: one answer
// for the installer that makes them and the uninstaller that removes them.
#include <string>

#include "common/system/System.h"

namespace noctara {

inline constexpr const char* kShortcutFolderName = "Noctara de la QLM";

// The Program Files folder joined with "QLM\Noctara". A Program Files value that is empty or not
// a full path raises SystemError like an unreadable one, so nothing is ever run, deleted or created
// relative to the current folder or a drive root.
std::string ProgramFolder(sys::System& system);

// The start menu folder of our shortcuts, under the common programs folder (the registry's
// "Common Programs", else the shell's); empty when neither is a full path free of control
// characters.
std::string StartMenuFolder(sys::System& system);

}  // namespace noctara

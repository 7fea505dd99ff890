#pragma once
// What only the uninstaller does beyond taking the installation's parts away: the run-once command
// that removes the program folder holding the uninstaller itself at the next logon, and the
// warning that names what is left.
#include <string>

#include "common/setup/InstallationRemoval.h"
#include "common/setup/ProgramRun.h"
#include "common/system/System.h"

namespace noctara::uninstaller {

// How the uninstaller runs other programs: their windows shown normally.
extern const ProgramStyle kUninstallerStyle;

// A run-once command that removes the program folder, with everything in it, at the next logon.
void ScheduleProgramFolderRemoval(sys::System& system);
// The warning that names what is still there (RemainingParts); empty when nothing is.
std::string LeftBehindNotice(sys::System& system);
// What is said of a key the removal had to take over to delete it.
std::string TakenOverNotice(const std::string& key);

}  // namespace noctara::uninstaller

#pragma once
// What the uninstaller removes, step by step: the installed programs and shortcuts, the
// configuration keys, the permissions granted on Windows XP, and, at the next logon, the program
// folder that holds the uninstaller itself. Failures are silent; what cannot be removed stays.
#include <string>
#include <vector>

#include "common/ProgramRun.h"
#include "common/system/System.h"

namespace noctara::uninstaller {

// How the uninstaller runs other programs: their windows shown normally.
extern const ProgramStyle kUninstallerStyle;

// Vatigard.exe, then noctara.dll from the system folder, each only when the one before is gone;
// then the start-menu shortcuts.
void DeleteInstalledFiles(sys::System& system);
// The two shortcuts and their folder, which goes only when nothing else is left in it.
void RemoveStartMenuShortcuts(sys::System& system);
// A run-once command that removes the program folder, with everything in it, at the next logon.
void ScheduleProgramFolderRemoval(sys::System& system);
// The two event-log sources, the configuration with every user's profile, and the uninstall entry.
// Returns the keys it had to take over (a user's, closed to the administrators), by full name.
std::vector<std::string> DeleteConfigurationKeys(sys::System& system);
// SetACL from the program folder, three times: interactive users lose what the installer granted.
struct Revocation {
  std::vector<ProgramOutcome> runs;  // in order
  // Both of Windows' power keys given back (the third key is gone by then, so what SetACL says
  // about it does not matter).
  bool powerKeysGivenBack = true;
};
Revocation RevokeProfileAccess(sys::System& system, const ProgramStyle& style);

// What of the system is still there after the steps: the service's registration, the two files
// in the system folder and the configuration keys, named for the user; empty when all is gone.
std::vector<std::string> RemainingParts(sys::System& system);
// The warning that names those parts; empty when there are none.
std::string LeftBehindNotice(sys::System& system);
// What is said of a key the removal had to take over to delete it.
std::string TakenOverNotice(const std::string& key);

}  // namespace noctara::uninstaller

#pragma once
// An installation taken away part by part, over the description of what an installation is: by
// the uninstaller, and by an unattended installation that failed half-way. Failures are silent;
// what cannot be removed stays, and RemainingParts names it.
#include <string>
#include <vector>

#include "common/setup/ProgramRun.h"
#include "common/system/System.h"

namespace noctara {

// The system folder's files, the service program first, each only when the one before is gone;
// then the start-menu shortcuts.
void DeleteInstalledFiles(sys::System& system);
// The shortcuts and their folder, which goes only when nothing else is left in it.
void RemoveStartMenuShortcuts(sys::System& system);
// The event-log sources, the configuration with every user's profile, and the uninstall entry.
// Returns the keys it had to take over (a user's, closed to the administrators), by full name.
std::vector<std::string> DeleteConfigurationKeys(sys::System& system);
// The permission tool from the program folder, once a grant: interactive users lose what the
// installation granted.
struct Revocation {
  std::vector<ProgramOutcome> runs;  // in order
  // Both of Windows' power keys given back (the records' key is gone by then, so what the tool
  // says about it does not matter).
  bool powerKeysGivenBack = true;
};
Revocation RevokeProfileAccess(sys::System& system, const ProgramStyle& style);

// What of the system is still there: the service's registration, the files in the system folder
// and the configuration keys, named for the user; empty when all is gone.
std::vector<std::string> RemainingParts(sys::System& system);

}  // namespace noctara

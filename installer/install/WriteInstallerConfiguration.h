#pragma once
// The installer's one writer of the configuration: the service's switches, the default profile,
// the event-log source, the service description, the field settings given and the uninstall
// entry, in one pass; and hibernation turned on when the settings ask for it (never off).
#include "common/setup/ProgramRun.h"
#include "common/system/System.h"
#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

// A refused write raises SystemError at that row, the rows before it staying written. How turning
// hibernation on ended; a success when it was not asked for.
ProgramOutcome WriteInstallerConfiguration(sys::System& system, const InstallerSettings& settings,
                                           const ProgramStyle& style);

}  // namespace noctara::installer

#pragma once
// The installer's one writer of the configuration: the service's switches, the default profile,
// the event-log source, the service description, the field settings given and the uninstall
// entry, in one pass; and hibernation turned on when the settings ask for it (never off).
#include "InstallerSettings.h"
#include "ProgramRun.h"
#include "System.h"

namespace noctara::installer {

// A refused write raises SystemError at that row, the rows before it staying written.
void WriteInstallerConfiguration(sys::System& system, const InstallerSettings& settings, const ProgramStyle& style);

}  // namespace noctara::installer

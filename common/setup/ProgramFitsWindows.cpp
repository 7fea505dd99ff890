/*
 * True unless this process runs as 32-bit under WOW64.
 */
#include "common/setup/ProgramFitsWindows.h"

namespace noctara {

bool ProgramFitsWindows(sys::System& system) { return !system.machine.IsWow64(); }

}  // namespace noctara

#pragma once
// A 32-bit installer or uninstaller on 64-bit Windows would work on the registry view and the
// system folder that Windows redirects for 32-bit programs, not on the 64-bit service's: both
// programs refuse to run there and change nothing.
#include "common/system/System.h"

namespace noctara {

// False for a 32-bit program running on 64-bit Windows.
bool ProgramFitsWindows(sys::System& system);

}  // namespace noctara

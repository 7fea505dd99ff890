#pragma once
// The service program registering and removing its own service with the SCM, each followed by a
// box that says how it went unless the program was asked to be silent.
#include "common/system/System.h"

namespace noctara {

// Registers NoctaraQLM: own process, automatic start, normal error control, LocalSystem, this
// program's full path, display name NoctaraQLM. True on success.
bool InstallService(sys::System& system, bool silent);

// Deletes the registration of NoctaraQLM. True on success.
bool UninstallService(sys::System& system, bool silent);

}  // namespace noctara

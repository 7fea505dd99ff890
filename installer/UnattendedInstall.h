#pragma once
// Instalador.exe /quiet: the wizard's checks and installation without a window or a box, each
// step and its outcome in the log, and the answer in the exit code. A refusal changes nothing.
#include "common/system/System.h"
#include "installer/InstallerSwitches.h"
#include "installer/install/RunInstallation.h"

namespace noctara::installer {

namespace exitcode {
inline constexpr int kInstalled = 0;
inline constexpr int kBadSwitches = 2;
inline constexpr int kUnsupportedWindows = 3;  // also the 32-bit kit on 64-bit Windows
inline constexpr int kNotAdministrator = 4;
inline constexpr int kServicePresent = 5;
inline constexpr int kStepFailed = 6;          // a raised error, or files that could not be copied
inline constexpr int kAnotherCopy = 7;         // another installer or uninstaller is running
inline constexpr int kKitInProgramFolder = 8;  // run from the program folder, which the installation empties
}  // namespace exitcode

// For a command of mode Unattended or BadSwitches.
int RunUnattendedInstallation(sys::System& system, const InstallerCommand& command, const InstallationOptions& options);

}  // namespace noctara::installer

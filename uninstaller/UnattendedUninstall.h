#pragma once
// desinstalar.exe /quiet: the window's steps without a window or a box, each step and its outcome
// in the log, and the answer in the exit code. A refusal changes nothing.
#include "common/system/System.h"
#include "uninstaller/UninstallerSwitches.h"

namespace noctara::uninstaller {

namespace exitcode {
inline constexpr int kRemoved = 0;  // nothing of ours left but the program folder, going at the next logon;
                                    // with /conservar: kept, or nothing to keep
inline constexpr int kBadSwitches = 2;
inline constexpr int kWrongBuild = 3;  // the 32-bit uninstaller on 64-bit Windows
inline constexpr int kNotAdministrator = 4;
inline constexpr int kNotAllRemoved = 6;  // a raised error, a box, a failed step, or a part still there;
                                          // what an upgrade keeps not kept (and then nothing removed)
inline constexpr int kAnotherCopy = 7;    // another installer or uninstaller is running
}  // namespace exitcode

// For a command of mode Unattended or BadSwitches.
int RunUnattendedUninstallation(sys::System& system, const UninstallerCommand& command);

}  // namespace noctara::uninstaller

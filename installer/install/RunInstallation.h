#pragma once
// The installation: the earlier configuration and scheduled removal gone, the files copied, the
// configuration written with what an upgrade kept put back, opened to interactive users, the
// service registered and started. The kept copy stays: the caller drops it (ForgetKeptData) once
// the installation stands, since a failed one is taken back and the next attempt needs it.
#include <string>

#include "common/setup/ProgramRun.h"
#include "common/system/System.h"
#include "installer/install/InstallerSettings.h"
#include "installer/install/StepDisplay.h"

namespace noctara::installer {

struct InstallationOptions {
  ProgramStyle style;
  // The permission tool; empty means SetACL.exe in the folder the files are copied from.
  std::string permissionTool;
  // The kit's folder, ending in a backslash; empty means the installer's own folder.
  std::string sourceFolder;
};

// The six steps in order, each shown while it runs, with a pause after it. A raised SystemError
// ends the run at that point, the step that was running left marked as running.
void RunInstallation(sys::System& system, const InstallerSettings& settings, const InstallationOptions& options,
                     StepDisplay& display);

}  // namespace noctara::installer

#pragma once
// A failed unattended installation takes back what it did, so that the PC is as it was and the
// next attempt of a management tool can succeed: a half-installed PC would refuse every later
// attempt as "already installed", and the package cannot remove what it does not own.
#include "common/setup/ProgramRun.h"
#include "common/setup/RunLog.h"
#include "common/system/System.h"
#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

// The service stopped and unregistered, the permission tool's grants taken back on XP, the files,
// shortcuts and program folder, then the keys; what is still there is named in the log.
void UndoInstallation(sys::System& system, const ProgramStyle& style, Language language, RunLog& log);

}  // namespace noctara::installer

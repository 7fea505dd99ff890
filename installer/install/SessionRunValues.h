#pragma once
// The programs every logon starts in its session: a value under the machine's Run key each.
#include <string>

#include "common/system/System.h"
#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

void WriteRunValues(sys::System& system, const InstallerSettings& settings, const std::string& programFolder);

}  // namespace noctara::installer

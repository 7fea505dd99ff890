#pragma once
// Interactive users get what keeping their records takes on the key of the per-user profiles, and
// on Windows XP full control of the two keys in which Windows keeps its power settings (Windows'
// own power tool, run as the user, changes them), through SetACL.
#include <string>
#include <vector>

#include "common/setup/ProgramRun.h"
#include "common/windows/SystemQueries.h"

namespace noctara::installer {

// Runs the permission tool (a full path) once, or three times on Windows XP, waiting for each;
// every run is made whatever the one before gave. How each run went, in order.
std::vector<ProgramOutcome> GrantProfileAccess(sys::System& system, const ProgramStyle& style, WindowsVersion version,
                                               const std::string& permissionTool);

}  // namespace noctara::installer

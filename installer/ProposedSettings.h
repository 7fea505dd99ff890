#pragma once
// The values the settings page proposes for each installation type; an unattended installation
// takes them for every choice it is not given.
#include <cstdint>

#include "common/profile/InstallationType.h"
#include "common/profile/PowerProfile.h"

namespace noctara::installer {

PowerProfile ProposedProfile();
std::int32_t ProposedShutdownMinutes(InstallationType type);

}  // namespace noctara::installer

#pragma once
// The machine's power draw as an installation gives it: what the saving report counts with.
#include <cstdint>

namespace noctara {

// A power draw taken as given: 1 to 2000 watts.
bool ValidPowerWatts(std::int32_t watts);
// The draw of the machine when on, in watts: the setting, or 60 when it is not a valid draw.
std::int32_t PowerWatts(std::int32_t setting);

}  // namespace noctara

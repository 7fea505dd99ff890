#pragma once
// The energy the idle shutdown saves: the service notes the time of each shutdown order in its own
// key and, at its next start, adds the hours the machine then stayed off to a running total.
#include <cstdint>
#include <optional>
#include <string>

#include "common/system/System.h"

namespace noctara {

// A power draw the service takes as given: 1 to 2000 watts.
bool ValidPowerWatts(std::int32_t watts);
// The draw of the machine when on, in watts: the setting, or 60 when it is not a valid draw.
std::int32_t PowerWatts(std::int32_t setting);

// Notes now as the time of a shutdown order. A refused write raises SystemError.
void RecordShutdownOrder(sys::System& system);

// At start: nothing when no order is noted. Otherwise the noted order is used up, the hours from it
// to the machine's start are added to the total (nothing for a clock put back, a machine that was
// not switched off, or more than 31 days) and the text says what happened. A refused write raises
// SystemError.
std::optional<std::string> TakeEnergySavings(sys::System& system, std::int32_t watts);

}  // namespace noctara

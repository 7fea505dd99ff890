#pragma once
// The energy the idle shutdown saves: the service notes the time of each shutdown order in its own
// key and, at its next start, adds the hours the machine then stayed off to a running total.
#include <cstdint>
#include <optional>
#include <string>

#include "common/settings/PowerWatts.h"
#include "common/system/System.h"

namespace noctara {

// Notes now as the time of a shutdown order. A refused write raises SystemError.
void RecordShutdownOrder(sys::System& system);

// Drops the noted order: it was withdrawn before the machine went off. A refused deletion raises
// SystemError.
void ForgetShutdownOrder(sys::System& system);

// At start: nothing when no order is noted. Otherwise the noted order is used up, the hours from it
// to the machine's start are added to the total (nothing for a clock put back, a machine that was
// not switched off, or more than 31 days) and the text says what happened. The total is written
// before the note is dropped, so that a failure between the two loses no minutes; a total that is
// not a readable number, or one that would overflow, is left as it is and said. A refused write
// raises SystemError.
struct SavingsReport {
  std::string text;
  bool warning = false;  // the total could not be kept up to date
};
std::optional<SavingsReport> TakeEnergySavings(sys::System& system, std::int32_t watts);

}  // namespace noctara

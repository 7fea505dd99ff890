/*
 * Checks a configured power draw against 1 to 2000 watts and falls back to 60 when it is outside
 * that range, so 0 or 2500 give 60 and 150 stays 150.
 */
#include "common/settings/PowerWatts.h"

namespace noctara {
namespace {

constexpr std::int32_t kDefaultWatts = 60;
constexpr std::int32_t kMaxWatts = 2000;

}  // namespace

bool ValidPowerWatts(std::int32_t watts) { return watts >= 1 && watts <= kMaxWatts; }

std::int32_t PowerWatts(std::int32_t setting) { return ValidPowerWatts(setting) ? setting : kDefaultWatts; }

}  // namespace noctara

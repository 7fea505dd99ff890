#pragma once
// The monitor's pace: one pass a second, whatever the pass itself took.
#include <cstdint>

namespace noctara {

// How long to wait after a pass that has taken so long so far: the rest of its second. The time
// taken is read like a time of day, whole days dropped; a pass of a second or more, or a clock put
// back during the pass, leaves nothing to wait.
std::uint32_t RestOfSecond(std::int64_t takenMilliseconds);

}  // namespace noctara

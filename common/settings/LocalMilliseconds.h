#pragma once
// Local wall-clock time as one number, so that differences (idle minutes, the length of a pass)
// are plain subtractions that follow the clock when it is put forward or back.
#include <cstdint>

#include "common/system/Clock.h"

namespace noctara {

// Milliseconds since 1 January 1970, 00:00 local time, and back.
std::int64_t LocalMilliseconds(const sys::LocalTime& time);
sys::LocalTime LocalTimeFromMilliseconds(std::int64_t milliseconds);

}  // namespace noctara

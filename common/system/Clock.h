#pragma once
// Local wall-clock time, sleeping, and the regional formats of dates and times.
#include <cstdint>
#include <string>

namespace noctara::sys {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // GetTickCount: milliseconds since the system started, time asleep included; a clock put
  // forward or back does not move it. Wraps every 49.7 days: compare counts by subtraction.
  virtual std::uint32_t GetTickCount() = 0;
  // The same count that never wraps (on XP extended from GetTickCount).
  virtual std::uint64_t GetTickCount64() = 0;
  // The date in the short date format of the user's regional settings.
  virtual std::string FormatShortDate(const LocalTime& time) = 0;
  // The time in the long time format of the user's regional settings.
  virtual std::string FormatLongTime(const LocalTime& time) = 0;
};

}  // namespace noctara::sys

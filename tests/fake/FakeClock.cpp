#include "tests/fake/FakeClock.h"

#include <cstdio>

#include "common/settings/LocalMilliseconds.h"

namespace noctara::fake {

FakeClock::FakeClock() {
  Set(sys::LocalTime{2026, 12, 16, 8, 0, 0, 0});
  start_ = now_;
}

void FakeClock::Set(const sys::LocalTime& time) { now_ = LocalMilliseconds(time); }

sys::LocalTime FakeClock::Now() { return LocalTimeFromMilliseconds(now_); }

void FakeClock::Sleep(std::uint32_t milliseconds) {
  ++sleeps;
  sleptMilliseconds += milliseconds;
  now_ += milliseconds;
  ticks_ += milliseconds;
  if (onSleep) onSleep();
}

std::string FakeClock::FormatShortDate(const sys::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.day, t.month, t.year);
  return text;
}

std::string FakeClock::FormatLongTime(const sys::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

}  // namespace noctara::fake

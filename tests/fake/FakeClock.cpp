#include "FakeClock.h"

#include <cstdio>

namespace noctara::fake {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86400000;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (*month <= 2));
}

}  // namespace

FakeClock::FakeClock() {
  Set(sys::LocalTime{2026, 12, 16, 8, 0, 0, 0});
  start_ = now_;
}

void FakeClock::Set(const sys::LocalTime& t) {
  now_ = DaysFromCivil(t.year, t.month, t.day) * kMillisecondsPerDay +
         ((t.hour * 60 + t.minute) * 60 + t.second) * std::int64_t{1000} + t.millisecond;
}

sys::LocalTime FakeClock::Now() {
  sys::LocalTime t;
  const std::int64_t days = now_ >= 0 ? now_ / kMillisecondsPerDay : (now_ - kMillisecondsPerDay + 1) / kMillisecondsPerDay;
  std::int64_t rest = now_ - days * kMillisecondsPerDay;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  t.millisecond = static_cast<int>(rest % 1000);
  rest /= 1000;
  t.second = static_cast<int>(rest % 60);
  rest /= 60;
  t.minute = static_cast<int>(rest % 60);
  t.hour = static_cast<int>(rest / 60);
  return t;
}

void FakeClock::Sleep(std::uint32_t milliseconds) {
  ++sleeps;
  sleptMilliseconds += milliseconds;
  now_ += milliseconds;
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

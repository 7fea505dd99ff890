#include "LocalMilliseconds.h"

namespace noctara {
namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int64_t LocalMilliseconds(const sys::LocalTime& time) {
  const std::int64_t seconds = (time.hour * 60 + time.minute) * 60 + time.second;
  return DaysFromCivil(time.year, time.month, time.day) * 86400000 + seconds * 1000 + time.millisecond;
}

}  // namespace noctara

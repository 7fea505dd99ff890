/*
 * Converts a local calendar time to milliseconds counted from 1970-01-01 00:00 and back, with no
 * time zone or leap seconds. Day counts follow the proleptic Gregorian calendar, with years
 * counted from March so that February's leap day falls at the end of a year. For valid fields the
 * two directions undo each other.
 */
#include "common/settings/LocalMilliseconds.h"

namespace noctara {
namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February belong to the previous March-based year.
  year -= month <= 2;
  // An era is a 400-year cycle of 146097 days; subtracting 399 makes the division floor for
  // negative years.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // March (month 3) gives 0, and January gives (153 × 10 + 2) / 5 = 306.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01: era 4, yearOfEra 369 and dayOfYear 306 give dayOfEra 135080; 4 × 146097 +
  // 135080 = 719468, so the result is 0.
  return era * 146097 + dayOfEra - 719468;
}

// The date of a day counted from 1970-01-01.
void CivilFromDays(std::int64_t days, int* year, int* month, int* day) {
  days += 719468;
  // Subtracting 146096 makes the division floor for days before the epoch.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Removes the leap days within the era so the division by 365 gives the year within it.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  *day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  *month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2));
}

constexpr std::int64_t kMillisecondsPerDay = 86400000;

}  // namespace

std::int64_t LocalMilliseconds(const sys::LocalTime& time) {
  // For example 01:02:03 gives 3723 seconds.
  const std::int64_t seconds = (time.hour * 60 + time.minute) * 60 + time.second;
  return DaysFromCivil(time.year, time.month, time.day) * kMillisecondsPerDay + seconds * 1000 + time.millisecond;
}

sys::LocalTime LocalTimeFromMilliseconds(std::int64_t milliseconds) {
  // Floor division: -1 ms gives day -1 and 86399999 ms left over, which is 1969-12-31
  // 23:59:59.999.
  const std::int64_t days = milliseconds >= 0 ? milliseconds / kMillisecondsPerDay
                                              : (milliseconds - kMillisecondsPerDay + 1) / kMillisecondsPerDay;
  std::int64_t rest = milliseconds - days * kMillisecondsPerDay;
  sys::LocalTime time;
  CivilFromDays(days, &time.year, &time.month, &time.day);
  time.millisecond = static_cast<int>(rest % 1000);
  rest /= 1000;
  time.second = static_cast<int>(rest % 60);
  rest /= 60;
  time.minute = static_cast<int>(rest % 60);
  time.hour = static_cast<int>(rest / 60);
  return time;
}

}  // namespace noctara

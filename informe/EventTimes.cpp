/*
 * Turns export timestamps and period dates into seconds since 1970 by strict digit-by-digit
 * parsing and calendar checks, and formats seconds back as text; WeekStart groups a moment by its
 * week.
 */
#include "informe/EventTimes.h"

#include <cstdio>

#include "common/settings/LocalMilliseconds.h"

namespace noctara::informe {
namespace {

// A calendar date and time read strictly from its digits; LocalMilliseconds does the arithmetic of
// the calendar, which is the same for UTC.
std::optional<std::int64_t> Seconds(int year, int month, int day, int hour, int minute, int second) {
  // second may be 60 for a leap second; the day is checked against its month below.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 1900 is not leap, 2000 is; kDays allows 29 days for February, and this line
  // rejects that day in other years.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
  sys::LocalTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return LocalMilliseconds(time) / 1000;
}

// False when the text is too short or holds a non-digit in the span; value may then be partly
// written.
bool Digits(const std::string& text, std::size_t from, std::size_t count, int* value) {
  if (text.size() < from + count) return false;
  *value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    *value = *value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> SecondsOfSystemTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Checks run left to right, so each index read is within the text or at its size, where
  // std::string gives a null character; the size of at least 20 is checked before index 10.
  // Fraction digits between the seconds and the final Z are never read.
  if (!Digits(text, 0, 4, &year) || text[4] != '-' || !Digits(text, 5, 2, &month) || text[7] != '-' ||
      !Digits(text, 8, 2, &day) || text.size() < 20 || text[10] != 'T' || !Digits(text, 11, 2, &hour) ||
      text[13] != ':' || !Digits(text, 14, 2, &minute) || text[16] != ':' || !Digits(text, 17, 2, &second) ||
      text.back() != 'Z') {
    return std::nullopt;
  }
  return Seconds(year, month, day, hour, minute, second);
}

std::optional<std::int64_t> SecondsOfDate(const std::string& text) {
  int year = 0, month = 0, day = 0;
  if (text.size() != 10 || !Digits(text, 0, 4, &year) || text[4] != '-' || !Digits(text, 5, 2, &month) ||
      text[7] != '-' || !Digits(text, 8, 2, &day)) {
    return std::nullopt;
  }
  return Seconds(year, month, day, 0, 0, 0);
}

std::string DateText(std::int64_t seconds) { return DateTimeText(seconds).substr(0, 10); }

std::string DateTimeText(std::int64_t seconds) {
  const sys::LocalTime t = LocalTimeFromMilliseconds(seconds * 1000);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

std::int64_t WeekStart(std::int64_t seconds) {
  // Days count from 0; for example day 10 gives (10 + 3) % 7 = 6, so its week starts on day 4.
  const std::int64_t day = seconds / kDaySeconds;
  // 1 January 1970 was a Thursday: day 0 is 3 days after a Monday.
  return (day - (day + 3) % 7) * kDaySeconds;
}

}  // namespace noctara::informe

#pragma once
// The times of an export: Windows writes each event's creation in UTC (2026-10-05T07:00:00.1234567Z),
// the report's period is given in days (2026-10-05); both become seconds since 1970 in UTC.
#include <cstdint>
#include <optional>
#include <string>

namespace noctara::informe {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

std::optional<std::int64_t> SecondsOfSystemTime(const std::string& systemTime);
// The first second of the day AAAA-MM-DD.
std::optional<std::int64_t> SecondsOfDate(const std::string& date);
// "2026-10-05" and "2026-10-05 07:00".
std::string DateText(std::int64_t seconds);
std::string DateTimeText(std::int64_t seconds);
// The first second of the Monday of the week that holds the moment.
std::int64_t WeekStart(std::int64_t seconds);

}  // namespace noctara::informe

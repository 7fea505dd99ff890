#include "service/EnergySavings.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/events/EventTexts.h"
#include "common/settings/LocalMilliseconds.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/Removal.h"

namespace noctara {
namespace {

constexpr std::int64_t kMinuteMs = 60000;
constexpr std::int64_t kLongestGapMs = 31LL * 24 * 60 * kMinuteMs;

// Local time as "2026-12-16 22:15:00": readable, and what an administrator would type.
std::string TimeText(const sys::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::optional<std::int64_t> MillisecondsOf(const std::string& text) {
  sys::LocalTime t;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &rest) != 6) {
    return std::nullopt;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return LocalMilliseconds(t);
}

// Two decimals with a comma, as Spanish writes them.
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string decimal = text;
  for (char& c : decimal) {
    if (c == '.') c = ',';
  }
  return decimal;
}

std::string TotalText(std::int32_t totalMinutes, std::int32_t watts) {
  const double hours = totalMinutes / 60.0;
  return TextOf(EventPart::SavingsTotal, {Decimal(hours), Decimal(hours * watts / 1000.0), std::to_string(watts)});
}

}  // namespace

void RecordShutdownOrder(sys::System& system) {
  WriteString(system, sys::RegRoot::LocalMachine, schema::kSavingsKey, schema::kLastOrderTime,
              TimeText(system.clock.Now()));
}

void ForgetShutdownOrder(sys::System& system) {
  DeleteRegValue(system, sys::RegRoot::LocalMachine, schema::kSavingsKey, schema::kLastOrderTime);
}

std::optional<SavingsReport> TakeEnergySavings(sys::System& system, std::int32_t watts) {
  using namespace schema;
  const std::string noted = RegistryString(system, kSavingsKey, kLastOrderTime);
  if (noted.empty()) return std::nullopt;
  const std::optional<std::int64_t> order = MillisecondsOf(noted);
  if (!order) {
    ForgetShutdownOrder(system);
    return std::nullopt;
  }

  const std::int64_t now = LocalMilliseconds(system.clock.Now());
  // The machine was off from the order until it started again; the tick count tells when that was,
  // so a service restarted without a shutdown in between counts nothing.
  const std::int64_t started = now - static_cast<std::int64_t>(system.clock.GetTickCount64());
  // Absent is a total of 0; present but not a number is kept for the administrator to mend.
  const StoredValue stored = ReadStoredValue(system, kSavingsKey, kMinutesOffTotal);
  std::int32_t total = stored.integer;
  const bool totalReadable = stored.kind == StoredValue::Kind::Absent || stored.kind == StoredValue::Kind::Integer;
  std::string said;
  if (*order > now) {
    said = TextOf(EventText::SavingsClockBack);
  } else if (started < *order) {
    said = TextOf(EventText::SavingsNotSwitchedOff);
  } else if (started - *order > kLongestGapMs) {
    said = TextOf(EventText::SavingsGapTooLong);
  } else {
    const auto minutes = static_cast<std::int32_t>(std::llround(static_cast<double>(started - *order) / kMinuteMs));
    if (!totalReadable || total < 0 || total > std::numeric_limits<std::int32_t>::max() - minutes) {
      // Used up all the same: the next start must not count this stop a second time.
      ForgetShutdownOrder(system);
      return SavingsReport{TextOf(EventText::SavingsTotalUnreadable), true};
    }
    total += minutes;
    WriteDword(system, sys::RegRoot::LocalMachine, kSavingsKey, kMinutesOffTotal, total);
    said = TextOf(EventText::SavingsStop, {Decimal(minutes / 60.0)});
  }
  // Used up only now that the total holds its minutes, so that no stop is counted twice or lost.
  ForgetShutdownOrder(system);
  if (!totalReadable) return SavingsReport{TextOf(EventText::SavingsTotalUnreadable), true};
  return SavingsReport{said + TotalText(total, watts), false};
}

}  // namespace noctara

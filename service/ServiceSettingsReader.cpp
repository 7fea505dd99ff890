#include "service/ServiceSettingsReader.h"

#include <optional>

#include "common/events/EventTexts.h"
#include "common/profile/PowerProfile.h"
#include "common/settings/PowerWatts.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/settings/SettingsInEffect.h"
#include "common/text/Text.h"
#include "service/BusyReasons.h"
#include "service/ShutdownNotice.h"

namespace noctara {
namespace {

constexpr std::int32_t kDefaultIdleMinutes = 5;

// A whole number written in decimal, blanks around it allowed; nothing for any other text.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  const std::size_t end = text.find_last_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  const bool negative = text[at] == '-';
  if (negative) ++at;
  if (at > end) return std::nullopt;
  std::int64_t value = 0;
  for (; at <= end; ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

bool ServiceSettingsReader::ReadLogStart(bool whenUnreadable) {
  return FlagSetting(schema::kRootKey, schema::kLogStart, whenUnreadable);
}

void ServiceSettingsReader::ReadRest(ServiceSettings& next, const ServiceSettings& fallback) {
  using namespace schema;
  next.ServiceEnabled = FlagSetting(kRootKey, kStartService, fallback.ServiceEnabled);
  if (!next.ServiceEnabled) return;
  next.AutoShutdown = FlagSetting(kRootKey, kAutoShutdown, fallback.AutoShutdown);
  next.IdleMinutes = IntegerSetting(kRootKey, kIdleMinutes, fallback.IdleMinutes);
  next.ShutdownDelayMinutes = IntegerSetting(kRootKey, kShutdownDelay, fallback.ShutdownDelayMinutes);
  next.ShutdownCommand = ReadShutdownCommand(fallback.ShutdownCommand);
  if (next.IdleMinutes <= 0) {
    // Absent means the default without a word; a stored 0 or less is said.
    if (ReadSettingInEffect(system_, kRootKey, kIdleMinutes).value.kind != StoredValue::Kind::Absent) {
      OutOfRange(kIdleMinutes, std::to_string(next.IdleMinutes), std::to_string(kDefaultIdleMinutes));
    }
    next.IdleMinutes = kDefaultIdleMinutes;
  }
  LimitNotice(next, fallback);
  ReadShutdownExtras(next, fallback);
  next.ApplyProfiles = FlagSetting(kProfilesKey, kApplyProfiles, fallback.ApplyProfiles);
  next.ApplyAtLogon = FlagSetting(kProfilesKey, kApplyAtLogon, fallback.ApplyAtLogon);
  next.NoSavingInClassrooms = FlagSetting(kProfilesKey, kNoSavingProfile, fallback.NoSavingInClassrooms);
  next.LogProfiles = FlagSetting(kProfilesKey, kLogProfiles, fallback.LogProfiles);
  next.Installation = AsciiLower(TextSetting(kProfilesKey, kInstallationType, fallback.Installation));
  const ProfileRecord defaults = ReadDefaultRecord(system_);
  next.DefaultProfile = defaults.profile;
  for (const ProfileFault& fault : defaults.faults) {
    if (fault.kind == ProfileFault::Kind::OutOfRange) {
      OutOfRange(fault.name, std::to_string(fault.stored), "0");
    } else {
      WrongType(fault.name, "0");
    }
  }
}

std::string ServiceSettingsReader::ReadShutdownCommand(const std::string& whenUnreadable) {
  return TextSetting(schema::kRootKey, schema::kShutdownCommand, whenUnreadable);
}

void ServiceSettingsReader::LimitNotice(ServiceSettings& next, const ServiceSettings& fallback) {
  next.NoticeSeconds = NoticeSeconds(next.ShutdownDelayMinutes, WindowsLimitsNotice(system_, next.ShutdownCommand));
  const bool saidBefore = NoticeCutByWindows(fallback.ShutdownDelayMinutes, fallback.NoticeSeconds) &&
                          fallback.ShutdownDelayMinutes == next.ShutdownDelayMinutes &&
                          fallback.ShutdownCommand == next.ShutdownCommand;
  // Said once: a reread that finds the same value says nothing more.
  if (NoticeCutByWindows(next.ShutdownDelayMinutes, next.NoticeSeconds) && !saidBefore) {
    events_.Write(TextOf(EventText::NoticeLimit, {std::to_string(next.ShutdownDelayMinutes)}), kEventWarning);
  }
}

void ServiceSettingsReader::ReadShutdownExtras(ServiceSettings& next, const ServiceSettings& fallback) {
  using namespace schema;
  next.TrialMode = FlagSetting(kRootKey, kTrialMode, fallback.TrialMode);
  const std::string excluded = TextSetting(kRootKey, kExcludedHours, fallback.NoShutdownHoursText);
  if (const auto hours = ExcludedHours::Parse(excluded)) {
    next.NoShutdownHours = *hours;
    next.NoShutdownHoursText = Trimmed(excluded);
  } else {
    events_.Write(TextOf(EventText::ExcludedHoursInvalid, {excluded}), kEventWarning);
  }
  next.ExcludedProgramsText = TextSetting(kRootKey, kExcludedPrograms, fallback.ExcludedProgramsText);
  next.ExcludedPrograms = ParseExcludedPrograms(next.ExcludedProgramsText);
  next.EnergyReport = FlagSetting(kRootKey, kEnergyReport, fallback.EnergyReport);
  const std::int32_t watts = IntegerSetting(kRootKey, kPowerWatts, fallback.PowerDraw);
  next.PowerDraw = PowerWatts(watts);
  if (next.PowerDraw != watts &&
      ReadSettingInEffect(system_, kRootKey, kPowerWatts).value.kind == StoredValue::Kind::Integer) {
    OutOfRange(kPowerWatts, std::to_string(watts), std::to_string(next.PowerDraw));
  }
}

std::int32_t ServiceSettingsReader::IntegerSetting(const std::string& key, const char* name,
                                                   std::int32_t whenUnreadable) {
  const StoredValue stored = ReadSettingInEffect(system_, key, name).value;
  switch (stored.kind) {
    case StoredValue::Kind::Absent:
      return 0;
    case StoredValue::Kind::Integer:
      return stored.integer;
    case StoredValue::Kind::Text:
      // A number typed as text is what the administrator meant: taken, and said.
      if (const auto number = WholeNumber(stored.text)) {
        WrongType(name, std::to_string(*number));
        return *number;
      }
      break;
    case StoredValue::Kind::Other:
      break;
  }
  WrongType(name, std::to_string(whenUnreadable));
  return whenUnreadable;
}

bool ServiceSettingsReader::FlagSetting(const std::string& key, const char* name, bool whenUnreadable) {
  return IntegerSetting(key, name, whenUnreadable ? 1 : 0) != 0;
}

std::string ServiceSettingsReader::TextSetting(const std::string& key, const char* name,
                                               const std::string& whenUnreadable) {
  const StoredValue stored = ReadSettingInEffect(system_, key, name).value;
  if (stored.kind == StoredValue::Kind::Integer || stored.kind == StoredValue::Kind::Other) {
    WrongType(name, "\"" + whenUnreadable + "\"");
    return whenUnreadable;
  }
  return stored.text;
}

void ServiceSettingsReader::WrongType(const char* name, const std::string& taken) {
  events_.Write(TextOf(EventText::SettingWrongType, {name, taken}), kEventWarning);
}

void ServiceSettingsReader::OutOfRange(const char* name, const std::string& stored, const std::string& taken) {
  events_.Write(TextOf(EventText::SettingOutOfRange, {name, stored, taken}), kEventWarning);
}

}  // namespace noctara

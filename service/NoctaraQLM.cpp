#include "service/NoctaraQLM.h"

#include <optional>

#include "Version.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/SettingsInEffect.h"
#include "common/SystemError.h"
#include "common/SystemQueries.h"
#include "common/Text.h"
#include "service/EnergySavings.h"
#include "service/ServiceTexts.h"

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

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TNoctaraQLM::TNoctaraQLM(sys::System& system, ServiceControlQueue& controls, SettingsWatch* watch)
    : system_(system), controls_(controls), watch_(watch) {}

void TNoctaraQLM::ServiceStart() {
  using namespace schema;
  ServiceSettings next;
  // At start a value that cannot be read takes the default a missing one has.
  ServiceSettings defaults;
  defaults.IdleMinutes = kDefaultIdleMinutes;
  next.LogStart = FlagSetting(kRootKey, kLogStart, defaults.LogStart);
  if (next.LogStart) {
    WriteEventLog(TextOf(ServiceText::Starting), kEventInformation);
    WriteEventLog(std::string(TextOf(ServiceText::VersionPrefix)) + kNoctaraVersion, kEventInformation);
    WriteEventLog(TextOf(ServiceText::OperatingSystemPrefix) + WindowsVersionName(system_), kEventInformation);
  }
  ReadSettings(next, defaults);
  settings_ = std::move(next);
  const ServiceSettings& s = settings_;
  if (!s.ServiceEnabled) {
    WriteEventLog(TextOf(ServiceText::MustStop), kEventWarning);
    return;
  }
  if (!s.AutoShutdown && s.LogStart) WriteEventLog(TextOf(ServiceText::AutoShutdownOff), kEventWarning);
  if (!s.ApplyProfiles && s.LogStart) WriteEventLog(TextOf(ServiceText::ProfilesOff), kEventWarning);
  if (s.LogStart) {
    WriteEventLog(TextOf(ServiceText::ConfigurationLoaded), kEventInformation);
    WriteEventLog(SettingsInEffect(), kEventInformation);
  } else {
    WriteEventLog(TextOf(ServiceText::SilentStart), kEventInformation);
  }
  if (s.EnergyReport) ReportEnergySaved();
}

void TNoctaraQLM::RereadSettings() {
  // Watched again first: a change while the settings are read is told too.
  if (watch_) watch_->Arm();
  const bool wasArmed = ShutdownArmed();
  ServiceSettings next;
  next.LogStart = FlagSetting(schema::kRootKey, schema::kLogStart, settings_.LogStart);
  ReadSettings(next, settings_);
  settings_ = std::move(next);
  if (!settings_.ServiceEnabled) {
    WriteEventLog(TextOf(ServiceText::MustStop), kEventWarning);
    Stop();
    return;
  }
  // Armed only now: the minutes without a user count from here, not from the start.
  if (!wasArmed && ShutdownArmed()) IdleSince = system_.clock.GetTickCount64();
  if (settings_.LogStart) {
    WriteEventLog(TextOf(ServiceText::ConfigurationReread), kEventInformation);
    WriteEventLog(SettingsInEffect(), kEventInformation);
  }
}

void TNoctaraQLM::ReadSettings(ServiceSettings& next, const ServiceSettings& fallback) {
  using namespace schema;
  next.ServiceEnabled = FlagSetting(kRootKey, kStartService, fallback.ServiceEnabled);
  // A disabled service keeps the other settings at their initial values.
  if (!next.ServiceEnabled) return;
  next.AutoShutdown = FlagSetting(kRootKey, kAutoShutdown, fallback.AutoShutdown);
  next.IdleMinutes = IntegerSetting(kRootKey, kIdleMinutes, fallback.IdleMinutes);
  next.ShutdownDelayMinutes = IntegerSetting(kRootKey, kShutdownDelay, fallback.ShutdownDelayMinutes);
  next.ShutdownCommand = TextSetting(kRootKey, kShutdownCommand, fallback.ShutdownCommand);
  if (next.IdleMinutes <= 0) {
    // Absent means the default without a word; a stored 0 or less is said.
    if (ReadSettingInEffect(system_, kRootKey, kIdleMinutes).value.kind != StoredValue::Kind::Absent) {
      OutOfRange(kIdleMinutes, std::to_string(next.IdleMinutes), std::to_string(kDefaultIdleMinutes));
    }
    next.IdleMinutes = kDefaultIdleMinutes;
  }
  ReadShutdownExtras(next, fallback);
  next.ApplyProfiles = FlagSetting(kProfilesKey, kApplyProfiles, fallback.ApplyProfiles);
  next.ApplyAtLogon = FlagSetting(kProfilesKey, kApplyAtLogon, fallback.ApplyAtLogon);
  next.NoSavingInClassrooms = FlagSetting(kProfilesKey, kNoSavingProfile, fallback.NoSavingInClassrooms);
  next.LogProfiles = FlagSetting(kProfilesKey, kLogProfiles, fallback.LogProfiles);
  next.Installation = AsciiLower(TextSetting(kProfilesKey, kInstallationType, fallback.Installation));
  next.DefaultProfile = ReadDefaultProfile(system_);
}

void TNoctaraQLM::ReadShutdownExtras(ServiceSettings& next, const ServiceSettings& fallback) {
  using namespace schema;
  next.TrialMode = FlagSetting(kRootKey, kTrialMode, fallback.TrialMode);
  const std::string excluded = TextSetting(kRootKey, kExcludedHours, fallback.NoShutdownHoursText);
  if (const auto hours = ExcludedHours::Parse(excluded)) {
    next.NoShutdownHours = *hours;
    next.NoShutdownHoursText = Trimmed(excluded);
  } else {
    WriteEventLog(
        TextOf(ServiceText::ExcludedHoursInvalidPrefix) + excluded + TextOf(ServiceText::ExcludedHoursInvalidSuffix),
        kEventWarning);
  }
  next.EnergyReport = FlagSetting(kRootKey, kEnergyReport, fallback.EnergyReport);
  const std::int32_t watts = IntegerSetting(kRootKey, kPowerWatts, fallback.PowerDraw);
  next.PowerDraw = PowerWatts(watts);
  if (next.PowerDraw != watts &&
      ReadSettingInEffect(system_, kRootKey, kPowerWatts).value.kind == StoredValue::Kind::Integer) {
    OutOfRange(kPowerWatts, std::to_string(watts), std::to_string(next.PowerDraw));
  }
}

std::int32_t TNoctaraQLM::IntegerSetting(const std::string& key, const char* name, std::int32_t whenUnreadable) {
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

bool TNoctaraQLM::FlagSetting(const std::string& key, const char* name, bool whenUnreadable) {
  return IntegerSetting(key, name, whenUnreadable ? 1 : 0) != 0;
}

std::string TNoctaraQLM::TextSetting(const std::string& key, const char* name, const std::string& whenUnreadable) {
  const StoredValue stored = ReadSettingInEffect(system_, key, name).value;
  if (stored.kind == StoredValue::Kind::Integer || stored.kind == StoredValue::Kind::Other) {
    WrongType(name, "\"" + whenUnreadable + "\"");
    return whenUnreadable;
  }
  return stored.text;
}

void TNoctaraQLM::WrongType(const char* name, const std::string& taken) {
  WriteEventLog(
      TextOf(ServiceText::SettingPrefix) + std::string(name) + TextOf(ServiceText::SettingWrongType) + taken + ".",
      kEventWarning);
}

void TNoctaraQLM::OutOfRange(const char* name, const std::string& stored, const std::string& taken) {
  WriteEventLog(TextOf(ServiceText::SettingPrefix) + std::string(name) + " (" + stored +
                    TextOf(ServiceText::SettingOutOfRange) + taken + ".",
                kEventWarning);
}

std::string TNoctaraQLM::SettingsInEffect() const {
  const ServiceSettings& s = settings_;
  const auto yesNo = [](bool on) { return std::string(TextOf(on ? ServiceText::Yes : ServiceText::No)); };
  return TextOf(ServiceText::SettingsAutoShutdown) + yesNo(s.AutoShutdown) + TextOf(ServiceText::SettingsIdleMinutes) +
         std::to_string(s.IdleMinutes) + TextOf(ServiceText::SettingsNotice) + std::to_string(s.ShutdownDelayMinutes) +
         TextOf(ServiceText::SettingsTrialMode) + yesNo(s.TrialMode) + TextOf(ServiceText::SettingsExcludedHours) +
         (s.NoShutdownHoursText.empty() ? std::string(TextOf(ServiceText::SettingsNoHours)) : s.NoShutdownHoursText) +
         TextOf(ServiceText::SettingsReport) + yesNo(s.EnergyReport) + ".";
}

void TNoctaraQLM::ReportEnergySaved() {
  // The record is a nicety: a registry that refuses it must not stop the service.
  try {
    if (const auto said = TakeEnergySavings(system_, settings_.PowerDraw)) {
      WriteEventLog(said->text, said->warning ? kEventWarning : kEventInformation);
    }
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void TNoctaraQLM::SavingsNotStored(const SystemError& error) {
  WriteEventLog(EndSentence(TextOf(ServiceText::SavingsNotStored) + std::string(error.what())), kEventWarning);
}

void TNoctaraQLM::WriteEventLog(const std::string& text, EventType type) {
  // Registered around every single event: nothing stays open between events.
  const sys::Handle source = system_.eventLog.RegisterEventSource(schema::kServiceName);
  if (source == sys::kNoHandle) return;
  system_.eventLog.ReportEvent(source, type, 0, 1, {text});
  system_.eventLog.DeregisterEventSource(source);
}

}  // namespace noctara

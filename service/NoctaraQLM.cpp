#include "service/NoctaraQLM.h"

#include <optional>

#include "Version.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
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

TNoctaraQLM::TNoctaraQLM(sys::System& system, ServiceControlQueue& controls) : system_(system), controls_(controls) {
  system_.registryDataFailure = [this](const std::string& keyPath) {
    WriteEventLog(TextOf(ServiceText::RegistryReadFailurePrefix) + keyPath, kEventInformation);
  };
}

TNoctaraQLM::~TNoctaraQLM() { system_.registryDataFailure = nullptr; }

void TNoctaraQLM::ServiceStart(bool& started) {
  using namespace schema;
  NoSavingProfile = PowerProfile();
  LogStart = IntegerSetting(kRootKey, kLogStart) != 0;
  if (LogStart) {
    WriteEventLog(TextOf(ServiceText::Starting), kEventInformation);
    WriteEventLog(std::string(TextOf(ServiceText::VersionPrefix)) + kNoctaraVersion, kEventInformation);
    WriteEventLog(TextOf(ServiceText::OperatingSystemPrefix) + WindowsVersionName(system_), kEventInformation);
  }
  ServiceEnabled = IntegerSetting(kRootKey, kStartService) != 0;
  if (!ServiceEnabled) {
    WriteEventLog(TextOf(ServiceText::MustStop), kEventWarning);
  } else {
    AutoShutdown = IntegerSetting(kRootKey, kAutoShutdown) != 0;
    IdleMinutes = IntegerSetting(kRootKey, kIdleMinutes, kDefaultIdleMinutes);
    ShutdownDelayMinutes = IntegerSetting(kRootKey, kShutdownDelay);
    ShutdownCommand = TextSetting(kRootKey, kShutdownCommand);
    if (IdleMinutes <= 0) {
      // Absent means the default without a word; a stored 0 or less is said.
      if (ReadStoredValue(system_, kRootKey, kIdleMinutes).kind != StoredValue::Kind::Absent) {
        OutOfRange(kIdleMinutes, std::to_string(IdleMinutes), std::to_string(kDefaultIdleMinutes));
      }
      IdleMinutes = kDefaultIdleMinutes;
    }
    ReadShutdownExtras();
    if (!AutoShutdown && LogStart) {
      WriteEventLog(TextOf(ServiceText::AutoShutdownOff), kEventWarning);
    }
    ApplyProfiles = IntegerSetting(kProfilesKey, kApplyProfiles) != 0;
    if (!ApplyProfiles && LogStart) {
      WriteEventLog(TextOf(ServiceText::ProfilesOff), kEventWarning);
    }
    ApplyAtLogon = IntegerSetting(kProfilesKey, kApplyAtLogon) != 0;
    NoSavingInClassrooms = IntegerSetting(kProfilesKey, kNoSavingProfile) != 0;
    LogProfiles = IntegerSetting(kProfilesKey, kLogProfiles) != 0;
    Installation = AsciiLower(TextSetting(kProfilesKey, kInstallationType));
    DefaultProfile = ReadDefaultProfile(system_);
    if (LogStart) {
      WriteEventLog(TextOf(ServiceText::ConfigurationLoaded), kEventInformation);
      WriteEventLog(SettingsInEffect(), kEventInformation);
    } else {
      WriteEventLog(TextOf(ServiceText::SilentStart), kEventInformation);
    }
    if (EnergyReport) ReportEnergySaved();
  }
  started = true;
}

void TNoctaraQLM::ReadShutdownExtras() {
  using namespace schema;
  TrialMode = IntegerSetting(kRootKey, kTrialMode) != 0;
  const std::string excluded = TextSetting(kRootKey, kExcludedHours);
  if (const auto hours = ExcludedHours::Parse(excluded)) {
    NoShutdownHours = *hours;
    NoShutdownHoursText = Trimmed(excluded);
  } else {
    WriteEventLog(
        TextOf(ServiceText::ExcludedHoursInvalidPrefix) + excluded + TextOf(ServiceText::ExcludedHoursInvalidSuffix),
        kEventWarning);
  }
  EnergyReport = IntegerSetting(kRootKey, kEnergyReport) != 0;
  const std::int32_t watts = IntegerSetting(kRootKey, kPowerWatts);
  PowerDraw = PowerWatts(watts);
  if (PowerDraw != watts && ReadStoredValue(system_, kRootKey, kPowerWatts).kind == StoredValue::Kind::Integer) {
    OutOfRange(kPowerWatts, std::to_string(watts), std::to_string(PowerDraw));
  }
}

std::int32_t TNoctaraQLM::IntegerSetting(const std::string& key, const char* name, std::int32_t whenUnreadable) {
  const StoredValue stored = ReadStoredValue(system_, key, name);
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

std::string TNoctaraQLM::TextSetting(const std::string& key, const char* name) {
  const StoredValue stored = ReadStoredValue(system_, key, name);
  if (stored.kind == StoredValue::Kind::Integer || stored.kind == StoredValue::Kind::Other) {
    WrongType(name, "\"\"");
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
  const auto yesNo = [](bool on) { return std::string(TextOf(on ? ServiceText::Yes : ServiceText::No)); };
  return TextOf(ServiceText::SettingsAutoShutdown) + yesNo(AutoShutdown) + TextOf(ServiceText::SettingsIdleMinutes) +
         std::to_string(IdleMinutes) + TextOf(ServiceText::SettingsNotice) + std::to_string(ShutdownDelayMinutes) +
         TextOf(ServiceText::SettingsTrialMode) + yesNo(TrialMode) + TextOf(ServiceText::SettingsExcludedHours) +
         (NoShutdownHoursText.empty() ? std::string(TextOf(ServiceText::SettingsNoHours)) : NoShutdownHoursText) +
         TextOf(ServiceText::SettingsReport) + yesNo(EnergyReport) + ".";
}

void TNoctaraQLM::ReportEnergySaved() {
  // The record is a nicety: a registry that refuses it must not stop the service.
  try {
    if (const auto said = TakeEnergySavings(system_, PowerDraw)) {
      WriteEventLog(said->text, said->warning ? kEventWarning : kEventInformation);
    }
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void TNoctaraQLM::SavingsNotStored(const SystemError& error) {
  WriteEventLog(EndSentence(TextOf(ServiceText::SavingsNotStored) + std::string(error.what())), kEventWarning);
}

void TNoctaraQLM::ServiceStop(bool& stopped) { stopped = true; }

void TNoctaraQLM::WriteEventLog(const std::string& text, EventType type) {
  // Registered around every single event: nothing stays open between events.
  const sys::Handle source = system_.eventLog.RegisterEventSource(schema::kServiceName);
  if (source == sys::kNoHandle) return;
  system_.eventLog.ReportEvent(source, type, 0, 1, {text});
  system_.eventLog.DeregisterEventSource(source);
}

}  // namespace noctara

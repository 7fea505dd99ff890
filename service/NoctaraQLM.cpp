#include "service/NoctaraQLM.h"

#include "Version.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/SystemError.h"
#include "common/SystemQueries.h"
#include "common/Text.h"
#include "service/EnergySavings.h"
#include "service/ServiceTexts.h"

namespace noctara {
TNoctaraQLM::TNoctaraQLM(sys::System& system, ServiceControlQueue& controls) : system_(system), controls_(controls) {
  system_.registryDataFailure = [this](const std::string& keyPath) {
    WriteEventLog(TextOf(ServiceText::RegistryReadFailurePrefix) + keyPath, kEventInformation);
  };
}

TNoctaraQLM::~TNoctaraQLM() { system_.registryDataFailure = nullptr; }

void TNoctaraQLM::ServiceStart(bool& started) {
  using namespace schema;
  NoSavingProfile = PowerProfile();
  LogStart = RegistryInteger(system_, kRootKey, kLogStart) != 0;
  if (LogStart) {
    WriteEventLog(TextOf(ServiceText::Starting), kEventInformation);
    WriteEventLog(std::string(TextOf(ServiceText::VersionPrefix)) + kNoctaraVersion, kEventInformation);
    WriteEventLog(TextOf(ServiceText::OperatingSystemPrefix) + WindowsVersionName(system_), kEventInformation);
  }
  ServiceEnabled = RegistryInteger(system_, kRootKey, kStartService) != 0;
  if (!ServiceEnabled) {
    WriteEventLog(TextOf(ServiceText::MustStop), kEventWarning);
  } else {
    AutoShutdown = RegistryInteger(system_, kRootKey, kAutoShutdown) != 0;
    IdleMinutes = RegistryInteger(system_, kRootKey, kIdleMinutes);
    ShutdownDelayMinutes = RegistryInteger(system_, kRootKey, kShutdownDelay);
    ShutdownCommand = RegistryString(system_, kRootKey, kShutdownCommand);
    if (IdleMinutes <= 0) IdleMinutes = 5;
    ReadShutdownExtras();
    if (!AutoShutdown && LogStart) {
      WriteEventLog(TextOf(ServiceText::AutoShutdownOff), kEventWarning);
    }
    ApplyProfiles = RegistryInteger(system_, kProfilesKey, kApplyProfiles) != 0;
    if (!ApplyProfiles && LogStart) {
      WriteEventLog(TextOf(ServiceText::ProfilesOff), kEventWarning);
    }
    ApplyAtLogon = RegistryInteger(system_, kProfilesKey, kApplyAtLogon) != 0;
    NoSavingInClassrooms = RegistryInteger(system_, kProfilesKey, kNoSavingProfile) != 0;
    LogProfiles = RegistryInteger(system_, kProfilesKey, kLogProfiles) != 0;
    Installation = AsciiLower(RegistryString(system_, kProfilesKey, kInstallationType));
    DefaultProfile = ReadDefaultProfile(system_);
    if (LogStart) {
      WriteEventLog(TextOf(ServiceText::ConfigurationLoaded), kEventInformation);
    } else {
      WriteEventLog(TextOf(ServiceText::SilentStart), kEventInformation);
    }
    if (EnergyReport) ReportEnergySaved();
  }
  started = true;
}

void TNoctaraQLM::ReadShutdownExtras() {
  using namespace schema;
  TrialMode = RegistryInteger(system_, kRootKey, kTrialMode) != 0;
  const std::string excluded = RegistryString(system_, kRootKey, kExcludedHours);
  if (const auto hours = ExcludedHours::Parse(excluded)) {
    NoShutdownHours = *hours;
  } else {
    WriteEventLog(
        TextOf(ServiceText::ExcludedHoursInvalidPrefix) + excluded + TextOf(ServiceText::ExcludedHoursInvalidSuffix),
        kEventWarning);
  }
  EnergyReport = RegistryInteger(system_, kRootKey, kEnergyReport) != 0;
  PowerDraw = PowerWatts(RegistryInteger(system_, kRootKey, kPowerWatts));
}

void TNoctaraQLM::ReportEnergySaved() {
  // The record is a nicety: a registry that refuses it must not stop the service.
  try {
    if (const auto said = TakeEnergySavings(system_, PowerDraw)) WriteEventLog(*said, kEventInformation);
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

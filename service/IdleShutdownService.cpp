#include "service/IdleShutdownService.h"

#include "Version.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "service/EnergySavings.h"
#include "service/ServiceTexts.h"
#include "service/ShutdownNotice.h"

namespace noctara {
namespace {

constexpr std::int32_t kDefaultIdleMinutes = 5;

std::string MinutesText(std::int32_t minutes) {
  return std::to_string(minutes) + TextOf(minutes == 1 ? ServiceText::Minute : ServiceText::Minutes);
}

}  // namespace

IdleShutdownService::IdleShutdownService(sys::System& system, ServiceControlQueue& controls, SettingsWatch* watch)
    : system_(system), controls_(controls), watch_(watch), events_(system), reader_(system, events_) {}

void IdleShutdownService::ServiceStart() {
  ServiceSettings next;
  // At start a value that cannot be read takes the default a missing one has.
  ServiceSettings defaults;
  defaults.IdleMinutes = kDefaultIdleMinutes;
  next.LogStart = reader_.ReadLogStart(defaults.LogStart);
  if (next.LogStart) {
    WriteEventLog(TextOf(ServiceText::Starting), kEventInformation);
    WriteEventLog(std::string(TextOf(ServiceText::VersionPrefix)) + kNoctaraVersion, kEventInformation);
    WriteEventLog(TextOf(ServiceText::OperatingSystemPrefix) + WindowsVersionName(system_), kEventInformation);
  }
  reader_.ReadRest(next, defaults);
  settings_ = std::move(next);
  const ServiceSettings& s = settings_;
  if (!s.ServiceEnabled) {
    WriteEventLog(TextOf(ServiceText::MustStop), kEventWarning);
    return;
  }
  ConfigureDecision();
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

void IdleShutdownService::RereadSettings() {
  // Watched again first: a change while the settings are read is told too.
  if (watch_) watch_->Arm();
  ServiceSettings next;
  next.LogStart = reader_.ReadLogStart(settings_.LogStart);
  reader_.ReadRest(next, settings_);
  if (!next.ServiceEnabled) {
    // Withdrawn with the settings that gave it.
    CarryOut(decision_.Leaving(AbortCause::Disabled));
    settings_ = std::move(next);
    WriteEventLog(TextOf(ServiceText::MustStop), kEventWarning);
    Stop(false);
    return;
  }
  settings_ = std::move(next);
  ConfigureDecision();
  if (settings_.LogStart) {
    WriteEventLog(TextOf(ServiceText::ConfigurationReread), kEventInformation);
    WriteEventLog(SettingsInEffect(), kEventInformation);
  }
}

void IdleShutdownService::ConfigureDecision() {
  decision_.Configure(DecisionSettings{settings_.AutoShutdown, settings_.IdleMinutes}, Tick());
}

std::string IdleShutdownService::SettingsInEffect() const {
  const ServiceSettings& s = settings_;
  const auto yesNo = [](bool on) { return std::string(TextOf(on ? ServiceText::Yes : ServiceText::No)); };
  // The notice as the order gives it: a notice Windows takes shorter is said as it is taken.
  const std::int32_t noticeMinutes =
      NoticeCutByWindows(s.ShutdownDelayMinutes, s.NoticeSeconds) ? s.NoticeSeconds / 60 : s.ShutdownDelayMinutes;
  return TextOf(ServiceText::SettingsAutoShutdown) + yesNo(s.AutoShutdown) + TextOf(ServiceText::SettingsIdleMinutes) +
         MinutesText(s.IdleMinutes) + TextOf(ServiceText::SettingsNotice) + MinutesText(noticeMinutes) +
         TextOf(ServiceText::SettingsTrialMode) + yesNo(s.TrialMode) + TextOf(ServiceText::SettingsExcludedHours) +
         (s.NoShutdownHoursText.empty() ? std::string(TextOf(ServiceText::SettingsNoHours)) : s.NoShutdownHoursText) +
         TextOf(ServiceText::SettingsReport) + yesNo(s.EnergyReport) + ".";
}

void IdleShutdownService::ReportEnergySaved() {
  // The record is a nicety: a registry that refuses it must not stop the service.
  try {
    if (const auto said = TakeEnergySavings(system_, settings_.PowerDraw)) {
      WriteEventLog(said->text, said->warning ? kEventWarning : kEventInformation);
    }
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void IdleShutdownService::SavingsNotStored(const SystemError& error) {
  WriteEventLog(EndSentence(TextOf(ServiceText::SavingsNotStored) + std::string(error.what())), kEventWarning);
}

}  // namespace noctara

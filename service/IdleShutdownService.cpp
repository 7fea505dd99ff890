#include "service/IdleShutdownService.h"

#include "Version.h"
#include "common/events/EventTexts.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "service/EnergySavings.h"
#include "service/ShutdownNotice.h"

namespace noctara {
namespace {

constexpr std::int32_t kDefaultIdleMinutes = 5;

std::string MinutesText(std::int32_t minutes) {
  return TextOf(minutes == 1 ? EventPart::Minute : EventPart::Minutes, {std::to_string(minutes)});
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
    WriteEventLog(TextOf(EventText::Starting), kEventInformation);
    WriteEventLog(TextOf(EventText::Version, {kNoctaraVersion}), kEventInformation);
    WriteEventLog(TextOf(EventText::OperatingSystem, {WindowsVersionName(system_)}), kEventInformation);
  }
  reader_.ReadRest(next, defaults);
  settings_ = std::move(next);
  const ServiceSettings& s = settings_;
  if (!s.ServiceEnabled) {
    WriteEventLog(TextOf(EventText::MustStop), kEventWarning);
    return;
  }
  ConfigureDecision();
  if (!s.AutoShutdown && s.LogStart) WriteEventLog(TextOf(EventText::AutoShutdownOff), kEventWarning);
  if (!s.ApplyProfiles && s.LogStart) WriteEventLog(TextOf(EventText::ProfilesOff), kEventWarning);
  if (s.LogStart) {
    WriteEventLog(TextOf(EventText::ConfigurationLoaded), kEventInformation);
    WriteEventLog(SettingsInEffect(), kEventInformation);
  } else {
    WriteEventLog(TextOf(EventText::SilentStart), kEventInformation);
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
    WriteEventLog(TextOf(EventText::MustStop), kEventWarning);
    Stop(false);
    return;
  }
  settings_ = std::move(next);
  ConfigureDecision();
  if (settings_.LogStart) {
    WriteEventLog(TextOf(EventText::ConfigurationReread), kEventInformation);
    WriteEventLog(SettingsInEffect(), kEventInformation);
  }
}

void IdleShutdownService::ConfigureDecision() {
  decision_.Configure(DecisionSettings{settings_.AutoShutdown, settings_.IdleMinutes}, Tick());
}

std::string IdleShutdownService::SettingsInEffect() const {
  const ServiceSettings& s = settings_;
  const auto yesNo = [](bool on) { return TextOf(on ? EventPart::Yes : EventPart::No); };
  // The notice as the order gives it: a notice Windows takes shorter is said as it is taken.
  const std::int32_t noticeMinutes =
      NoticeCutByWindows(s.ShutdownDelayMinutes, s.NoticeSeconds) ? s.NoticeSeconds / 60 : s.ShutdownDelayMinutes;
  return TextOf(
      EventText::SettingsInUse,
      {yesNo(s.AutoShutdown), MinutesText(s.IdleMinutes), MinutesText(noticeMinutes), yesNo(s.TrialMode),
       s.NoShutdownHoursText.empty() ? TextOf(EventPart::NoHours) : s.NoShutdownHoursText, yesNo(s.EnergyReport)});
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
  WriteEventLog(EndSentence(TextOf(EventText::SavingsNotStored, {error.what()})), kEventWarning);
}

}  // namespace noctara

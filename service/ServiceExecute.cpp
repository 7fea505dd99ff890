// The monitor loop: once a second, who is logged on; the idle count and the one shutdown order,
// outside the excluded hours and restarted when the machine wakes; the logon transition; then the
// control requests of the SCM.
#include <algorithm>
#include <optional>

#include "common/InteractiveUser.h"
#include "common/LocalMilliseconds.h"
#include "common/SystemError.h"
#include "common/Text.h"
#include "service/ApplyLogonProfile.h"
#include "service/EnergySavings.h"
#include "service/NoctaraQLM.h"
#include "service/PassTiming.h"
#include "service/ServiceTexts.h"

namespace noctara {
namespace {

// A paused service looks at its queue this often; only a continue or a stop ends the pause.
constexpr std::uint32_t kPausedWaitMilliseconds = 1000;
// Passes come a second apart; a minute between two on the tick count, which runs on while the
// machine sleeps but not when its clock is set, means the machine slept. A shorter sleep is not
// worth noticing.
constexpr std::uint32_t kSleepGapMilliseconds = 60000;

}  // namespace

std::int64_t TNoctaraQLM::Now() { return LocalMilliseconds(system_.clock.Now()); }

void TNoctaraQLM::ServiceExecute() {
  if (!settings_.ServiceEnabled) {
    WriteEventLog(TextOf(ServiceText::Stopping), kEventWarning);
    return;
  }
  // A change since the settings were read, a moment ago, is one the next reread will have.
  if (watch_) watch_->Arm();
  IdleSince = system_.clock.GetTickCount64();
  userPresent_ = false;
  terminated_ = false;
  lastPassTick_ = system_.clock.GetTickCount();
  while (!terminated_) {
    const std::int64_t passStart = Now();
    NoticeSleep();
    const std::optional<std::string> user = FindInteractiveUser(system_);
    const bool wasPresent = userPresent_;
    userPresent_ = user.has_value();
    if (noticeEnds_) {
      WatchNotice();
    } else if (ShutdownArmed()) {
      const std::uint64_t now = system_.clock.GetTickCount64();
      if (userPresent_) {
        IdleSince = now;
      } else if (settings_.IdleMinutes <= static_cast<double>(now - IdleSince) / 60000.0 && !InExcludedHours()) {
        IdleTimeUp();
      }
    }
    if (settings_.ApplyProfiles && !wasPresent && userPresent_ && settings_.ApplyAtLogon) {
      if (settings_.LogProfiles) WriteEventLog(TextOf(ServiceText::LogonPrefix) + *user, kEventInformation);
      // A record the registry refuses is said; the service goes on watching.
      try {
        ApplyLogonProfile(*this, *user);
      } catch (const SystemError& error) {
        WriteEventLog(EndSentence(TextOf(ServiceText::ServiceErrorPrefix) + std::string(error.what())), kEventError);
      }
    }
    HandleRequests(passStart);
  }
  WriteEventLog(TextOf(ServiceText::Stopping), kEventWarning);
}

bool TNoctaraQLM::InExcludedHours() {
  const sys::LocalTime now = system_.clock.Now();
  if (settings_.NoShutdownHours.Contains(now.hour, now.minute)) return true;
  const std::int32_t notice = ShutdownDelaySeconds();
  if (notice <= 0) return false;
  // The notice is capped at two hours when the order is given.
  const std::int64_t minutes = std::min<std::int64_t>(notice / 60, 120);
  const std::int64_t off = (now.hour * 60 + now.minute + minutes) % (24 * 60);
  return settings_.NoShutdownHours.Contains(static_cast<int>(off / 60), static_cast<int>(off % 60));
}

void TNoctaraQLM::IdleTimeUp() {
  if (SessionListShowsSomebody()) {
    // Somebody works without the standard shell: the count starts again.
    IdleSince = system_.clock.GetTickCount64();
    return;
  }
  GiveShutdownOrder();
  IdleSince = system_.clock.GetTickCount64();
}

bool TNoctaraQLM::SessionListShowsSomebody() {
  const std::optional<bool> somebody = SomebodyInASession(system_);
  if (somebody) return *somebody;
  if (!sessionListUnavailableSaid_) {
    sessionListUnavailableSaid_ = true;
    WriteEventLog(TextOf(ServiceText::SessionListUnavailable), kEventWarning);
  }
  return false;
}

void TNoctaraQLM::GiveShutdownOrder() {
  if (settings_.TrialMode) {
    WriteEventLog(TextOf(ServiceText::TrialShutdown), kEventInformation);
    orderGiven_ = true;
    return;
  }
  // A failed order is said as an error and tried again when the idle time is up again.
  if (!IssueShutdownCommand()) return;
  WriteEventLog(TextOf(ServiceText::ShutdownOrdered), kEventInformation);
  orderGiven_ = true;
  const std::int32_t notice = ShutdownDelaySeconds();
  if (notice > 0) noticeEnds_ = system_.clock.GetTickCount64() + static_cast<std::uint64_t>(notice) * 1000;
  if (!settings_.EnergyReport) return;
  try {
    RecordShutdownOrder(system_);
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void TNoctaraQLM::WatchNotice() {
  if (system_.clock.GetTickCount64() >= *noticeEnds_) {
    noticeEnds_.reset();
    return;
  }
  if (!userPresent_ && !SessionListShowsSomebody()) return;
  if (!AbortShutdownCommand()) return;  // said as an error; tried again at the next pass
  noticeEnds_.reset();
  WriteEventLog(TextOf(ServiceText::ShutdownAborted), kEventInformation);
  orderGiven_ = false;
  IdleSince = system_.clock.GetTickCount64();
  if (!settings_.EnergyReport) return;
  try {
    ForgetShutdownOrder(system_);
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void TNoctaraQLM::NoticeSleep() {
  const std::uint32_t tick = system_.clock.GetTickCount();
  // Unsigned: right across the count's wrap.
  const bool slept = tick - lastPassTick_ > kSleepGapMilliseconds;
  lastPassTick_ = tick;
  if (slept) Woken();
}

void TNoctaraQLM::Woken() {
  const std::uint32_t tick = system_.clock.GetTickCount();
  if (wokenBefore_ && tick - lastWakeTick_ < kSleepGapMilliseconds) return;
  wokenBefore_ = true;
  lastWakeTick_ = tick;
  // Also the pass after this wake is not a second sleep.
  lastPassTick_ = tick;
  if (!ShutdownArmed()) return;
  IdleSince = system_.clock.GetTickCount64();
  if (settings_.LogStart) WriteEventLog(TextOf(ServiceText::Woken), kEventInformation);
}

void TNoctaraQLM::HandleRequests(std::int64_t passStart) {
  // A code that comes early is handled at once, and the wait goes on for the rest of the second:
  // a stop ends the wait, nothing makes passes come more often than once a second.
  for (auto control = controls_.Take(RestOfSecond(Now() - passStart)); control;
       control = controls_.Take(RestOfSecond(Now() - passStart))) {
    HandleRequest(*control);
    if (terminated_) return;
  }
}

void TNoctaraQLM::HandleRequest(std::uint32_t control) {
  switch (control) {
    case sys::scm::kControlStop:
    case sys::scm::kControlShutdown:
      Stop();
      break;
    case sys::scm::kControlPause:
      Pause();
      break;
    case sys::scm::kControlPowerEvent:
      Woken();
      break;
    case sys::scm::kControlParamChange:
      RereadSettings();
      break;
    case sys::scm::kControlContinue:
    case sys::scm::kControlInterrogate:
      controls_.ReportState(sys::scm::kRunning);
      break;
    default:
      break;
  }
}

void TNoctaraQLM::Stop() {
  controls_.ReportState(sys::scm::kStopPending);
  terminated_ = true;
}

void TNoctaraQLM::Pause() {
  controls_.ReportState(sys::scm::kPaused);
  for (;;) {
    const auto control = controls_.Take(kPausedWaitMilliseconds);
    if (!control) continue;
    if (*control == sys::scm::kControlContinue) {
      controls_.ReportState(sys::scm::kRunning);
      // The paused time is no sleep of the machine's.
      lastPassTick_ = system_.clock.GetTickCount();
      return;
    }
    if (*control == sys::scm::kControlPowerEvent) {
      Woken();
      continue;
    }
    if (*control == sys::scm::kControlParamChange) {
      RereadSettings();
      if (terminated_) return;
      continue;
    }
    if (*control == sys::scm::kControlStop || *control == sys::scm::kControlShutdown) {
      Stop();
      return;
    }
    controls_.ReportState(sys::scm::kPaused);
  }
}

}  // namespace noctara

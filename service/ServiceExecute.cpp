// The monitor loop: once a second, who is logged on; the shutdown decision on the pass's facts,
// and its answer carried out; the logon transition; then the control requests of the SCM.
#include <algorithm>
#include <optional>

#include "common/events/EventTexts.h"
#include "common/profile/InteractiveUser.h"
#include "common/settings/LocalMilliseconds.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "service/ApplyLogonProfile.h"
#include "service/EnergySavings.h"
#include "service/IdleShutdownService.h"
#include "service/PassTiming.h"
#include "service/PendingOrder.h"

namespace noctara {
namespace {

// A paused service looks at its queue this often; only a continue or a stop ends the pause.
constexpr std::uint32_t kPausedWaitMilliseconds = 1000;
// Passes come a second apart; a minute between two on the tick count, which runs on while the
// machine sleeps but not when its clock is set, means the machine slept. A shorter sleep is not
// worth noticing.
constexpr std::uint32_t kSleepGapMilliseconds = 60000;

}  // namespace

std::int64_t IdleShutdownService::Now() { return LocalMilliseconds(system_.clock.Now()); }

void IdleShutdownService::ServiceExecute() {
  // An order an earlier process of the service gave is watched, or withdrawn by a disabled one.
  if (const auto noticeEnds = FindPendingOrder(system_)) decision_.Resume(*noticeEnds);
  if (!settings_.ServiceEnabled) {
    if (decision_.NoticeEnds()) {
      ServiceSettings withCommand = settings_;
      withCommand.ShutdownCommand = reader_.ReadShutdownCommand("");
      settings_ = std::move(withCommand);
      CarryOut(decision_.Leaving(AbortCause::Disabled));
    }
    WriteEventLog(TextOf(EventText::Stopping), kEventWarning);
    return;
  }
  // A change since the settings were read, a moment ago, is one the next reread will have.
  if (watch_) watch_->Arm();
  decision_.Begin(Tick());
  userPresent_ = false;
  terminated_ = false;
  lastPassTick_ = system_.clock.GetTickCount();
  while (!terminated_) {
    const std::int64_t passStart = Now();
    NoticeSleep();
    const std::optional<InteractiveAccount> user = FindInteractiveAccount(system_);
    const bool wasPresent = userPresent_;
    userPresent_ = user.has_value();
    CarryOut(decision_.Pass(Tick(), userPresent_, *this));
    if (settings_.ApplyProfiles && !wasPresent && userPresent_ && settings_.ApplyAtLogon) {
      if (settings_.LogProfiles) WriteEventLog(TextOf(EventText::Logon, {user->name}), kEventInformation);
      // A record the registry refuses is said; the service goes on watching.
      try {
        ApplyLogonProfile(*this, *user);
      } catch (const SystemError& error) {
        WriteEventLog(EndSentence(TextOf(EventText::ServiceError, {error.what()})), kEventError);
      }
    }
    HandleRequests(passStart);
  }
  WriteEventLog(TextOf(EventText::Stopping), kEventWarning);
}

bool IdleShutdownService::InExcludedHours() {
  const sys::LocalTime now = system_.clock.Now();
  if (settings_.NoShutdownHours.Contains(now.hour, now.minute)) return true;
  const std::int32_t notice = settings_.NoticeSeconds;
  if (notice <= 0) return false;
  const std::int64_t off = (now.hour * 60 + now.minute + notice / 60) % (24 * 60);
  return settings_.NoShutdownHours.Contains(static_cast<int>(off / 60), static_cast<int>(off % 60));
}

bool IdleShutdownService::SessionListShowsSomebody() {
  const std::optional<bool> somebody = SomebodyInASession(system_);
  if (somebody) return *somebody;
  if (!sessionListUnavailableSaid_) {
    sessionListUnavailableSaid_ = true;
    WriteEventLog(TextOf(EventText::SessionListUnavailable), kEventWarning);
  }
  return false;
}

std::vector<BusyReason> IdleShutdownService::BusyReasons() {
  BusyFindings found = FindBusyReasons(system_, settings_.ExcludedPrograms);
  if (found.updateAgentUnavailable && !updateUnknownSaid_) {
    updateUnknownSaid_ = true;
    WriteEventLog(TextOf(EventText::UpdateUnknown), kEventWarning);
  }
  return std::move(found.reasons);
}

void IdleShutdownService::NoticeSleep() {
  const std::uint32_t tick = system_.clock.GetTickCount();
  // Unsigned: right across the count's wrap.
  const bool slept = tick - lastPassTick_ > kSleepGapMilliseconds;
  lastPassTick_ = tick;
  if (slept) Woken();
}

void IdleShutdownService::Woken() {
  const std::uint32_t tick = system_.clock.GetTickCount();
  if (wokenBefore_ && tick - lastWakeTick_ < kSleepGapMilliseconds) return;
  wokenBefore_ = true;
  lastWakeTick_ = tick;
  // Also the pass after this wake is not a second sleep.
  lastPassTick_ = tick;
  const bool armed = decision_.Armed();
  const Decision decision = decision_.Woken(Tick());
  if (decision.step != Step::Nothing) {
    CarryOut(decision);
  } else if (armed && settings_.LogStart) {
    WriteEventLog(TextOf(EventText::Woken), kEventInformation);
  }
}

void IdleShutdownService::HandleRequests(std::int64_t passStart) {
  // A code that comes early is handled at once, and the wait goes on for the rest of the second:
  // a stop ends the wait, nothing makes passes come more often than once a second.
  for (auto control = controls_.Take(RestOfSecond(Now() - passStart)); control;
       control = controls_.Take(RestOfSecond(Now() - passStart))) {
    HandleRequest(*control);
    if (terminated_) return;
  }
}

void IdleShutdownService::HandleRequest(std::uint32_t control) {
  switch (control) {
    case sys::scm::kControlStop:
      Stop(false);
      break;
    case sys::scm::kControlShutdown:
      Stop(true);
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

void IdleShutdownService::Stop(bool systemShutdown) {
  controls_.ReportState(sys::scm::kStopPending);
  // Windows going down takes its course, our order with it; the note goes with the restart.
  if (!systemShutdown) CarryOut(decision_.Leaving(AbortCause::Stop));
  terminated_ = true;
}

void IdleShutdownService::Pause() {
  // Nobody watches a paused service's notice: it is withdrawn first.
  CarryOut(decision_.Leaving(AbortCause::Pause));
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
      Stop(*control == sys::scm::kControlShutdown);
      return;
    }
    controls_.ReportState(sys::scm::kPaused);
  }
}

}  // namespace noctara

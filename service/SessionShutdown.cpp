// PCs left logged on: the sessions' reports gathered each pass, the decision's answers told to the
// programs in the sessions and said, and the PC hibernated or switched off at the countdown's end.
#include "common/events/EventTexts.h"
#include "common/sessions/SessionMessages.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "service/EnergySavings.h"
#include "service/IdleShutdownService.h"

namespace noctara {
namespace {

constexpr const char* kShutdownPrivilege = "SeShutdownPrivilege";

}  // namespace

void IdleShutdownService::OpenSessionPipe() {
  if (sessionPipe_.Ours() || sessionPipe_.Open()) return;
  // Somebody made it while the service was stopped: whatever answers there is not ours to trust.
  WriteEventLog(TextOf(EventText::SessionPipeSquatted), kEventError);
}

void IdleShutdownService::WatchSessions(const std::optional<InteractiveAccount>& user) {
  const std::uint64_t tick = Tick();
  sessionPipe_.Poll(tick);
  if (settings_.SessionIdleMinutes <= 0 && !decision_.Warning()) return;
  SessionFacts facts;
  facts.pipeOurs = sessionPipe_.Ours();
  facts.postponedBy = sessionPipe_.TakePostponement();
  facts.actNowBy = sessionPipe_.TakeActNow();
  // Nobody there: the PC is the idle shutdown's, and a warning that ran is withdrawn.
  if (user || decision_.Warning() || SessionListShowsSomebody()) facts.sessions = SessionsWithUsers(user);
  if (!facts.sessions.empty()) {
    facts.inHours = InSessionHours();
    facts.hibernationAllowed = !settings_.SessionHibernates || system_.machine.IsHibernationAllowed();
  }
  CarryOut(decision_.SessionsPass(tick, facts, *this));
}

std::vector<SessionIdle> IdleShutdownService::SessionsWithUsers(const std::optional<InteractiveAccount>& user) {
  const std::uint64_t tick = Tick();
  std::vector<SessionIdle> sessions;
  std::vector<std::uint32_t> ids;
  if (system_.sessions.EnumerateSessions(&ids)) {
    std::string name;
    for (const std::uint32_t id : ids) {
      // Fast user switching, remote and disconnected sessions are sessions like the others.
      if (system_.sessions.QuerySessionUserName(id, &name) && !name.empty()) {
        sessions.push_back(SessionIdle{id, name, sessionPipe_.IdleOf(id, tick)});
      }
    }
  }
  // No list (XP without its terminal services, or Wine's, always empty): the desktop's session.
  if (sessions.empty() && user)
    sessions.push_back(SessionIdle{user->session, user->name, sessionPipe_.IdleOf(user->session, tick)});
  return sessions;
}

bool IdleShutdownService::InSessionHours() {
  if (settings_.SessionHoursText.empty()) return true;
  const sys::LocalTime now = system_.clock.Now();
  return settings_.SessionHours.Contains(now.hour, now.minute);
}

void IdleShutdownService::CarryOut(const SessionDecision& decision) {
  SayBusy(Decision{Step::Nothing, AbortCause::Busy, decision.busyFound, decision.busyTooLong});
  const bool hibernate = settings_.SessionHibernates;
  switch (decision.step) {
    case SessionStep::Nothing:
      return;
    case SessionStep::Warn:
      WriteEventLog(TextOf(hibernate ? EventText::SessionWarnHibernate : EventText::SessionWarnSwitchOff,
                           {std::to_string(decision.idleMinutes), decision.user}),
                    kEventInformation);
      // Trial mode: said, and nobody is warned.
      if (!settings_.TrialMode) {
        sessionPipe_.Tell(WarningMessage(WarningRequest{true, decision.idleMinutes, decision.secondsLeft, hibernate}));
      }
      return;
    case SessionStep::Cancel:
      sessionPipe_.Tell(WarningMessage(WarningRequest{false, 0, 0, hibernate}));
      WriteEventLog(TextOf(EventText::SessionWarningCancelled), kEventInformation);
      return;
    case SessionStep::Withdraw:
      sessionPipe_.Tell(WarningMessage(WarningRequest{false, 0, 0, hibernate}));
      return;
    case SessionStep::Postpone:
      sessionPipe_.Tell(WarningMessage(WarningRequest{false, 0, 0, hibernate}));
      WriteEventLog(TextOf(hibernate ? EventText::SessionPostponedHibernate : EventText::SessionPostponedSwitchOff,
                           {decision.user}),
                    kEventInformation);
      return;
    case SessionStep::Act:
      sessionPipe_.Tell(WarningMessage(WarningRequest{false, 0, 0, hibernate}));
      ActOnSessions(decision.user);
      return;
    case SessionStep::HibernationUnavailable:
      WriteEventLog(TextOf(EventText::HibernationUnavailable), kEventWarning);
      return;
  }
}

void IdleShutdownService::ActOnSessions(const std::string& user) {
  const bool hibernate = settings_.SessionHibernates;
  WriteEventLog(TextOf(hibernate ? EventText::SessionHibernate : EventText::SessionSwitchOff, {user}),
                kEventInformation);
  if (settings_.TrialMode) return;
  if (hibernate) {
    HibernateWithSession();
    return;
  }
  // The warning was the notice: the order's usual events follow.
  if (IssueImmediateShutdownCommand() != CommandOutcome::Done) return;
  WriteEventLog(TextOf(EventText::ShutdownOrdered), kEventInformation);
  if (!settings_.EnergyReport) return;
  try {
    RecordShutdownOrder(system_);
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void IdleShutdownService::HibernateWithSession() {
  // Noted before: the wake that follows finds it.
  if (settings_.EnergyReport) {
    try {
      RecordHibernation(system_);
    } catch (const SystemError& error) {
      SavingsNotStored(error);
    }
  }
  sys::OwnedHandle token(system_.processes);
  if (system_.processes.OpenProcessToken(sys::kCurrentProcess,
                                         sys::tokenaccess::kAdjustPrivileges | sys::tokenaccess::kQuery,
                                         token.Receive()) == sys::error::kSuccess) {
    system_.processes.AdjustTokenPrivilege(token.get(), kShutdownPrivilege, true);
  }
  if (system_.machine.Hibernate()) return;
  const sys::ErrorCode error = system_.machine.GetLastError();
  WriteEventLog(EndSentence(TextOf(EventText::HibernationFailed, {system_.machine.ErrorMessage(error)})),
                kEventWarning);
  try {
    ForgetHibernation(system_);
  } catch (const SystemError& failure) {
    SavingsNotStored(failure);
  }
}

void IdleShutdownService::ReportHibernation() {
  try {
    if (const auto said = TakeHibernationSavings(system_, settings_.PowerDraw)) {
      WriteEventLog(said->text, said->warning ? kEventWarning : kEventInformation);
    }
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

}  // namespace noctara

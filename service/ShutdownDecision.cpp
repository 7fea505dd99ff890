#include "service/ShutdownDecision.h"

#include <algorithm>
#include <cstdint>

namespace noctara {
namespace {

constexpr std::uint64_t kMinuteMs = 60000;
constexpr std::uint64_t kBusyTooLongMs = 4 * 60 * kMinuteMs;
constexpr std::uint64_t kPostponementMs = 60 * kMinuteMs;

std::string KeyOf(const BusyReason& reason) {
  return std::to_string(static_cast<int>(reason.kind)) + "|" + reason.program;
}

Decision Abort(AbortCause cause) {
  Decision decision;
  decision.step = Step::Abort;
  decision.cause = cause;
  return decision;
}

}  // namespace

void ShutdownDecision::Configure(const DecisionSettings& settings, std::uint64_t tick) {
  const bool wasArmed = Armed();
  settings_ = settings;
  // Armed only now: the minutes without a user count from here, not from the start.
  if (!wasArmed && Armed()) NewIdlePeriod(tick);
}

void ShutdownDecision::Begin(std::uint64_t tick) { NewIdlePeriod(tick); }

void ShutdownDecision::Resume(std::uint64_t noticeEnds) {
  orderGiven_ = true;
  noticeEnds_ = noticeEnds;
}

Decision ShutdownDecision::Pass(std::uint64_t tick, bool userPresent, SecondLook& look) {
  if (noticeEnds_) return WatchNotice(tick, userPresent, look);
  if (!Armed()) return {};
  if (userPresent) {
    NewIdlePeriod(tick);
    return {};
  }
  const double idleMinutes = static_cast<double>(tick - idleSince_) / static_cast<double>(kMinuteMs);
  if (idleMinutes < settings_.idleMinutes || look.InExcludedHours()) return {};
  return IdleTimeUp(tick, look);
}

Decision ShutdownDecision::IdleTimeUp(std::uint64_t tick, SecondLook& look) {
  if (look.SessionListShowsSomebody()) {
    NewIdlePeriod(tick);
    return {};
  }
  Decision decision;
  // The count goes on while the PC works: the order comes at the first pass with no reason left.
  if (!NoteBusy(tick, look.BusyReasons(), decision)) decision.step = Step::Order;
  return decision;
}

Decision ShutdownDecision::WatchNotice(std::uint64_t tick, bool userPresent, SecondLook& look) {
  if (tick >= *noticeEnds_) {
    // Run out: Windows carries the order out.
    noticeEnds_.reset();
    return {};
  }
  if (userPresent || look.SessionListShowsSomebody()) return Abort(AbortCause::Logon);
  Decision decision;
  if (NoteBusy(tick, look.BusyReasons(), decision)) {
    decision.step = Step::Abort;
    decision.cause = AbortCause::Busy;
  }
  return decision;
}

bool BusyTally::Note(std::uint64_t tick, const std::vector<BusyReason>& reasons, std::vector<BusyReason>& found,
                     std::vector<BusyReason>& tooLong) {
  std::map<std::string, std::uint64_t> held;
  for (const BusyReason& reason : reasons) {
    const std::string key = KeyOf(reason);
    if (said_.insert(key).second) found.push_back(reason);
    const auto before = since_.find(key);
    const std::uint64_t since = before == since_.end() ? tick : before->second;
    held[key] = since;
    if (tick - since > kBusyTooLongMs && warned_.insert(key).second) tooLong.push_back(reason);
  }
  // A reason that let go starts its four hours again when it comes back.
  since_ = std::move(held);
  return !reasons.empty();
}

void BusyTally::Clear() {
  said_.clear();
  since_.clear();
  warned_.clear();
}

Decision ShutdownDecision::Woken(std::uint64_t tick) {
  if (noticeEnds_) return Abort(AbortCause::Wake);
  if (Armed()) NewIdlePeriod(tick);
  return {};
}

Decision ShutdownDecision::Leaving(AbortCause cause) const {
  if (!noticeEnds_) return {};
  return Abort(cause);
}

void ShutdownDecision::OrderGiven(std::uint64_t tick, std::int32_t noticeSeconds) {
  orderGiven_ = true;
  // A reason that aborts the notice is named again.
  NewIdlePeriod(idleSince_);
  if (noticeSeconds > 0) noticeEnds_ = tick + static_cast<std::uint64_t>(noticeSeconds) * 1000;
}

void ShutdownDecision::OrderNotGiven(std::uint64_t tick) { idleSince_ = tick; }

void ShutdownDecision::Aborted(std::uint64_t tick, AbortCause cause) {
  noticeEnds_.reset();
  orderGiven_ = false;
  if (cause == AbortCause::Logon || cause == AbortCause::Wake) NewIdlePeriod(tick);
}

void ShutdownDecision::NewIdlePeriod(std::uint64_t tick) {
  idleSince_ = tick;
  busy_.Clear();
}

SessionDecision ShutdownDecision::SessionsPass(std::uint64_t tick, const SessionFacts& facts, SecondLook& look) {
  const bool on = sessionSettings_.idleMinutes > 0 && facts.pipeOurs;
  const std::uint64_t threshold = static_cast<std::uint64_t>(sessionSettings_.idleMinutes) * kMinuteMs;
  // A session whose program is silent counts as in use.
  bool allIdle = on && !facts.sessions.empty();
  std::uint64_t leastIdle = UINT64_MAX;
  for (const SessionIdle& session : facts.sessions) {
    if (!session.idleMilliseconds || *session.idleMilliseconds < threshold) allIdle = false;
    if (session.idleMilliseconds) leastIdle = std::min(leastIdle, *session.idleMilliseconds);
  }
  if (warningEnds_) {
    if (!on) return EndWarning(tick, SessionStep::Withdraw, 0);
    return WatchWarning(tick, facts, allIdle, look);
  }
  if (!allIdle) sessionBusy_.Clear();
  if (!allIdle || tick < sessionsRestUntil_ || !facts.inHours || look.InExcludedHours()) return {};
  SessionDecision decision;
  if (sessionSettings_.hibernate && !facts.hibernationAllowed) {
    if (!hibernationUnavailableSaid_) decision.step = SessionStep::HibernationUnavailable;
    hibernationUnavailableSaid_ = true;
    return decision;
  }
  if (sessionBusy_.Note(tick, look.BusyReasons(), decision.busyFound, decision.busyTooLong)) return decision;
  const std::uint64_t countdown = static_cast<std::uint64_t>(sessionSettings_.warningMinutes) * kMinuteMs;
  warningEnds_ = tick + countdown;
  decision.step = SessionStep::Warn;
  decision.user = facts.sessions.front().user;
  decision.idleMinutes = static_cast<std::int32_t>(leastIdle / kMinuteMs);
  decision.secondsLeft = static_cast<std::int32_t>(countdown / 1000);
  return decision;
}

SessionDecision ShutdownDecision::WatchWarning(std::uint64_t tick, const SessionFacts& facts, bool allIdle,
                                               SecondLook& look) {
  const auto userOf = [&facts](std::uint32_t id) {
    for (const SessionIdle& session : facts.sessions) {
      if (session.session == id) return session.user;
    }
    return std::string();
  };
  if (facts.postponedBy) {
    SessionDecision decision = EndWarning(tick, SessionStep::Postpone, kPostponementMs);
    decision.user = userOf(*facts.postponedBy);
    return decision;
  }
  // Input anywhere ends it; a session gone silent, or a user gone, ends it without a word.
  bool silent = facts.sessions.empty();
  for (const SessionIdle& session : facts.sessions) silent = silent || !session.idleMilliseconds;
  if (silent) return EndWarning(tick, SessionStep::Withdraw, 0);
  if (!allIdle) return EndWarning(tick, SessionStep::Cancel, 0);
  if (!facts.actNowBy && tick < *warningEnds_) return {};
  SessionDecision decision;
  if (sessionBusy_.Note(tick, look.BusyReasons(), decision.busyFound, decision.busyTooLong)) {
    // Something began meanwhile: nothing is done, and the warning comes again once it lets go.
    SessionDecision withdrawn = EndWarning(tick, SessionStep::Withdraw, 0);
    withdrawn.busyFound = std::move(decision.busyFound);
    withdrawn.busyTooLong = std::move(decision.busyTooLong);
    return withdrawn;
  }
  decision = EndWarning(tick, SessionStep::Act, static_cast<std::uint64_t>(sessionSettings_.idleMinutes) * kMinuteMs);
  decision.user = facts.actNowBy ? userOf(*facts.actNowBy) : facts.sessions.front().user;
  return decision;
}

SessionDecision ShutdownDecision::EndWarning(std::uint64_t tick, SessionStep step, std::uint64_t restAfter) {
  warningEnds_.reset();
  sessionsRestUntil_ = tick + restAfter;
  SessionDecision decision;
  decision.step = step;
  return decision;
}

}  // namespace noctara

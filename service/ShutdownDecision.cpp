#include "service/ShutdownDecision.h"

namespace noctara {
namespace {

constexpr std::uint64_t kMinuteMs = 60000;
constexpr std::uint64_t kBusyTooLongMs = 4 * 60 * kMinuteMs;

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

bool ShutdownDecision::NoteBusy(std::uint64_t tick, const std::vector<BusyReason>& reasons, Decision& decision) {
  std::map<std::string, std::uint64_t> held;
  for (const BusyReason& reason : reasons) {
    const std::string key = KeyOf(reason);
    if (busySaid_.insert(key).second) decision.busyFound.push_back(reason);
    const auto before = busySince_.find(key);
    const std::uint64_t since = before == busySince_.end() ? tick : before->second;
    held[key] = since;
    if (tick - since > kBusyTooLongMs && busyWarned_.insert(key).second) decision.busyTooLong.push_back(reason);
  }
  // A reason that let go starts its four hours again when it comes back.
  busySince_ = std::move(held);
  return !reasons.empty();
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
  busySaid_.clear();
  busySince_.clear();
  busyWarned_.clear();
}

}  // namespace noctara

#pragma once
// When to switch the PC off: the minutes without a user, the one order of a run and its notice,
// and what keeps a PC nobody is logged on to from being idle; and a PC left logged on, whose
// sessions have all gone without input, warned of and then hibernated or switched off. Plain logic
// over the facts of each pass, on the tick count; the service gathers the facts and carries out the
// answer.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "service/BusyReasons.h"

namespace noctara {

// The facts a pass asks for only when it needs them, so that an ordinary pass costs nothing more:
// once the idle time is up, and in every pass of a notice.
class SecondLook {
 public:
  virtual ~SecondLook() = default;
  // Somebody works without the desktop shell: the session list shows a user.
  virtual bool SessionListShowsSomebody() = 0;
  // Now, or the moment an order given now would switch the PC off, is in the hours without shutdown.
  virtual bool InExcludedHours() = 0;
  virtual std::vector<BusyReason> BusyReasons() = 0;
};

struct DecisionSettings {
  bool autoShutdown = false;
  std::int32_t idleMinutes = 0;
};

enum class Step { Nothing, Order, Abort };
// Why a notice that runs is aborted.
enum class AbortCause { Logon, Busy, Wake, Stop, Pause, Disabled };

struct Decision {
  Step step = Step::Nothing;
  AbortCause cause = AbortCause::Logon;  // of an Abort
  // Reasons seen for the first time in this idle period: each is said once.
  std::vector<BusyReason> busyFound;
  // Reasons that have now held the PC on for more than four hours in a row: each is warned of once.
  std::vector<BusyReason> busyTooLong;
};

// The busy reasons of one idle period: each said once, and warned of once when it has held the PC
// on for more than four hours in a row.
class BusyTally {
 public:
  // The reasons of this pass: new ones and long ones noted in decision; false when there are none.
  bool Note(std::uint64_t tick, const std::vector<BusyReason>& reasons, std::vector<BusyReason>& found,
            std::vector<BusyReason>& tooLong);
  // Somebody was there: the reasons start again.
  void Clear();

 private:
  // Busy reasons by name: said in this idle period; holding the PC on since a tick, in a row;
  // warned of as held too long.
  std::set<std::string> said_;
  std::map<std::string, std::uint64_t> since_;
  std::set<std::string> warned_;
};

// A PC left logged on.
struct SessionSettings {
  std::int32_t idleMinutes = 0;  // without input in every session before the warning; 0: off
  std::int32_t warningMinutes = 5;
  bool hibernate = true;  // else switch off
};

// One session with a user, as its program reported it in this pass.
struct SessionIdle {
  std::uint32_t session = 0;
  std::string user;
  // Since the last keyboard or mouse input; none when the session's program did not report (not
  // started, killed, crashed): such a session counts as in use.
  std::optional<std::uint64_t> idleMilliseconds;
};

struct SessionFacts {
  std::vector<SessionIdle> sessions;
  bool inHours = true;  // the hours in which it may act
  // The service is the pipe's first instance: otherwise whoever made it could answer for the
  // sessions, and nothing is done.
  bool pipeOurs = true;
  bool hibernationAllowed = true;
  // A user's answer to the warning in this pass, by session.
  std::optional<std::uint32_t> postponedBy;
  std::optional<std::uint32_t> actNowBy;
};

enum class SessionStep {
  Nothing,
  Warn,                    // every session idle: the warning shown, the countdown started
  Cancel,                  // somebody used the PC during the warning: closed everywhere
  Withdraw,                // the warning closed without an answer of a user (a session gone silent, off)
  Postpone,                // a user put it off for an hour
  Act,                     // the countdown ran out, or a user asked for it now
  HibernationUnavailable,  // hibernation is not allowed: nothing done, said once
};

struct SessionDecision {
  SessionStep step = SessionStep::Nothing;
  std::string user;              // whose session is named: the one that answered, else the first
  std::int32_t idleMinutes = 0;  // of a Warn: the least idle session's whole minutes
  std::int32_t secondsLeft = 0;  // of a Warn
  std::vector<BusyReason> busyFound;
  std::vector<BusyReason> busyTooLong;
};

class ShutdownDecision {
 public:
  // The settings in effect; a count armed only now starts at tick.
  void Configure(const DecisionSettings& settings, std::uint64_t tick);
  // The loop begins: the minutes without a user count from tick.
  void Begin(std::uint64_t tick);
  // An order an earlier process of the service gave, whose notice runs until noticeEnds: watched
  // as this run's own order.
  void Resume(std::uint64_t noticeEnds);

  Decision Pass(std::uint64_t tick, bool userPresent, SecondLook& look);
  // The PC woke up. The tick count ran on while it slept, so a notice is aborted, as Windows may
  // still carry it out; the count starts again.
  Decision Woken(std::uint64_t tick);
  // The service stops, pauses or is disabled: a notice that runs is aborted.
  Decision Leaving(AbortCause cause) const;

  // What became of an Order. Given: its notice, if any, is watched from tick (an order whose
  // command had not ended in time is given too). Not given (the command failed, or another
  // program's shutdown is scheduled): the count starts again, the next order at the next threshold.
  void OrderGiven(std::uint64_t tick, std::int32_t noticeSeconds);
  void OrderNotGiven(std::uint64_t tick);
  // An Abort went through: the order is withdrawn and the count armed again; from tick after a
  // logon or a wake, going on after a busy reason or a pause.
  void Aborted(std::uint64_t tick, AbortCause cause);

  // PCs left logged on: the settings in effect (off when idleMinutes is 0).
  void ConfigureSessions(const SessionSettings& settings) { sessionSettings_ = settings; }
  // A pass with somebody logged on: the sessions' idle times and answers.
  SessionDecision SessionsPass(std::uint64_t tick, const SessionFacts& facts, SecondLook& look);
  bool Warning() const { return warningEnds_.has_value(); }

  // Configured and no order given since (or the one given withdrawn).
  bool Armed() const { return settings_.autoShutdown && !orderGiven_; }
  std::optional<std::uint64_t> NoticeEnds() const { return noticeEnds_; }

 private:
  Decision WatchNotice(std::uint64_t tick, bool userPresent, SecondLook& look);
  Decision IdleTimeUp(std::uint64_t tick, SecondLook& look);
  bool NoteBusy(std::uint64_t tick, const std::vector<BusyReason>& reasons, Decision& decision) {
    return busy_.Note(tick, reasons, decision.busyFound, decision.busyTooLong);
  }
  SessionDecision WatchWarning(std::uint64_t tick, const SessionFacts& facts, bool allIdle, SecondLook& look);
  // The countdown ends, answered or not: the minutes are counted again from tick.
  SessionDecision EndWarning(std::uint64_t tick, SessionStep step, std::uint64_t restAfter);
  // Somebody was there: the count and the busy reasons start again.
  void NewIdlePeriod(std::uint64_t tick);

  DecisionSettings settings_;
  std::uint64_t idleSince_ = 0;
  bool orderGiven_ = false;
  std::optional<std::uint64_t> noticeEnds_;
  BusyTally busy_;

  SessionSettings sessionSettings_;
  std::optional<std::uint64_t> warningEnds_;
  // No warning before this tick: after a postponement, an answer or an action.
  std::uint64_t sessionsRestUntil_ = 0;
  bool hibernationUnavailableSaid_ = false;
  BusyTally sessionBusy_;
};

}  // namespace noctara

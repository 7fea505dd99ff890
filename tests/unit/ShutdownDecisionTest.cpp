// The shutdown decision as a table of passes: the facts of each second in, the answers out.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "service/ShutdownDecision.h"

namespace noctara {
namespace {

// Times in the cases are seconds. Every pass turns them into millisecond ticks (second * 1000).
constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 3600;

// What the world looks like at a second; a change holds until the next one.
struct World {
  // Passed straight to Pass as whether a user is present in that second.
  bool user = false;
  bool session = false;   // somebody in the session list without a shell
  bool excluded = false;  // in the hours without shutdown
  std::vector<BusyReason> busy;
};

// Counts calls to the two costly questions, but not InExcludedHours. The count shows when the
// machine asks at all.
class RecordedLook : public SecondLook {
 public:
  explicit RecordedLook(const World& world) : world_(world) {}
  bool SessionListShowsSomebody() override {
    ++asked;
    return world_.session;
  }
  bool InExcludedHours() override { return world_.excluded; }
  std::vector<BusyReason> BusyReasons() override {
    ++asked;
    return world_.busy;
  }
  int asked = 0;

 private:
  const World& world_;
};

// How the service answers what it was told to do.
enum class Outcome { Given, NotGiven };

struct Event {
  std::uint64_t second;
  // The apply function also receives the machine and the answer list, so an event can call the
  // machine directly, as the wake event does.
  std::function<void(World&, ShutdownDecision&, std::vector<std::string>&)> apply;
};

// For each case: idleMinutes is the threshold, noticeSeconds goes to OrderGiven, orders chooses
// which outcome is fed back, and until is the last second run, inclusive.
struct Case {
  const char* what;
  std::int32_t idleMinutes;
  std::int32_t noticeSeconds;
  Outcome orders;
  std::vector<Event> events;
  std::uint64_t until;
  std::vector<std::string> answers;  // "second answer"
};

std::string NameOf(AbortCause cause) {
  switch (cause) {
    case AbortCause::Logon:
      return "logon";
    case AbortCause::Busy:
      return "busy";
    case AbortCause::Wake:
      return "wake";
    case AbortCause::Stop:
      return "stop";
    case AbortCause::Pause:
      return "pause";
    case AbortCause::Disabled:
      return "disabled";
  }
  // Reached only for a value outside the listed causes.
  return "?";
}

std::string NameOf(const BusyReason& reason) {
  switch (reason.kind) {
    case BusyKind::WindowsInstaller:
      return "installer";
    case BusyKind::WindowsUpdate:
      return "update";
    case BusyKind::KeepAwake:
      return "keep-awake";
    case BusyKind::ExcludedProgram:
      // An excluded program is named by its program string instead of by its kind.
      break;
  }
  return reason.program;
}

// The answers of a decision at a second, its outcome applied as the service would.
void Record(std::uint64_t second, const Decision& decision, const Case& c, ShutdownDecision& machine,
            std::vector<std::string>& answers) {
  const std::string at = std::to_string(second) + " ";
  // Busy reasons are listed before the step of the same second, so "busy" lines precede "order" or
  // "abort" at equal seconds.
  for (const BusyReason& reason : decision.busyFound) answers.push_back(at + "busy " + NameOf(reason));
  for (const BusyReason& reason : decision.busyTooLong) answers.push_back(at + "long " + NameOf(reason));
  const std::uint64_t tick = second * 1000;
  // The step is fed back as the service would, with OrderGiven or OrderNotGiven and Aborted at the
  // same tick. Without this the machine would not know an order or abort happened, and it would
  // not start a notice or restart its count.
  if (decision.step == Step::Order) {
    answers.push_back(at + "order");
    if (c.orders == Outcome::Given) {
      machine.OrderGiven(tick, c.noticeSeconds);
    } else {
      machine.OrderNotGiven(tick);
    }
  } else if (decision.step == Step::Abort) {
    answers.push_back(at + "abort " + NameOf(decision.cause));
    machine.Aborted(tick, decision.cause);
  }
}

// Runs one pass per second from 0 to until. The events at a second are applied before that
// second's pass. Events must be listed in ascending order of second, because the cursor only moves
// past an event whose second matches the current one.
std::vector<std::string> RunCase(const Case& c, int* asked = nullptr) {
  World world;
  RecordedLook look(world);
  ShutdownDecision machine;
  // The count starts at tick 0 with shutdown armed.
  machine.Configure(DecisionSettings{true, c.idleMinutes}, 0);
  machine.Begin(0);
  std::vector<std::string> answers;
  std::size_t next = 0;
  for (std::uint64_t second = 0; second <= c.until; ++second) {
    for (; next < c.events.size() && c.events[next].second == second; ++next) {
      c.events[next].apply(world, machine, answers);
    }
    Record(second, machine.Pass(second * 1000, world.user, look), c, machine, answers);
  }
  // Only RecordedLook's count is reported, and only when the caller asks for it.
  if (asked) *asked = look.asked;
  return answers;
}

Event Set(std::uint64_t second, std::function<void(World&)> change) {
  return {second, [change](World& w, ShutdownDecision&, std::vector<std::string>&) { change(w); }};
}
Event User(std::uint64_t second, bool present) {
  return Set(second, [present](World& w) { w.user = present; });
}
Event Busy(std::uint64_t second, std::vector<BusyReason> reasons) {
  return Set(second, [reasons](World& w) { w.busy = reasons; });
}

// The installer reason carries no program name; NameOf names it by its kind.
const BusyReason kInstaller{BusyKind::WindowsInstaller, ""};
const BusyReason kCopy{BusyKind::ExcludedProgram, "copia.exe"};
const BusyReason kRender{BusyKind::ExcludedProgram, "render.exe"};

// Traces of the cases below. A user present for passes 0 to 299 makes the threshold 299 + 900 =
// 1199. Somebody in the session list at 900 restarts the count there, so the order comes at 1800.
// An installation that runs past 900 is said at 900, and the order follows at 2000 when it ends.
// After the logon at 1000, the new threshold is 1900, where copia.exe is said again.
TEST(ShutdownDecisionTest, TheOrderComesWhenTheIdleTimeIsUpAndNothingKeepsThePcOn) {
  const Case cases[] = {
      {"nobody from the start: the order at 15 minutes, once", 15, 0, Outcome::Given, {}, kHour, {"900 order"}},
      {"a user until 5 minutes: counted from his last pass, at 299",
       15, 0, Outcome::Given,
       {User(0, true), User(300, false)},
       kHour,
       {"1199 order"}},
      {"a user all the time: never", 15, 0, Outcome::Given, {User(0, true)}, 3 * kHour, {}},
      {"in the hours without shutdown: at their end",
       15, 0, Outcome::Given,
       {Set(0, [](World& w) { w.excluded = true; }), Set(2000, [](World& w) { w.excluded = false; })},
       kHour,
       {"2000 order"}},
      {"somebody in the session list at the threshold: counted again from there",
       15, 0, Outcome::Given,
       {Set(0, [](World& w) { w.session = true; }), Set(901, [](World& w) { w.session = false; })},
       kHour,
       {"1800 order"}},
      {"an order that was not given comes again at each threshold",
       15, 0, Outcome::NotGiven, {}, kHour, {"900 order", "1800 order", "2700 order", "3600 order"}},
      {"an installation running: said once, the order when it ends",
       15, 0, Outcome::Given,
       {Busy(0, {kInstaller}), Busy(2000, {})},
       kHour,
       {"900 busy installer", "2000 order"}},
      {"two reasons, one after the other: each said once, the order when both let go",
       15, 0, Outcome::Given,
       {Busy(0, {kCopy}), Busy(1000, {kCopy, kRender}), Busy(1100, {kRender}), Busy(1200, {kCopy}), Busy(1300, {})},
       kHour,
       {"900 busy copia.exe", "1000 busy render.exe", "1300 order"}},
      {"a logon between two busy spells: the reason is said again in the new idle period",
       15, 0, Outcome::Given,
       {Busy(0, {kCopy}), User(1000, true), User(1001, false), Busy(1500, {}), Busy(1800, {kCopy}), Busy(2000, {})},
       kHour,
       {"900 busy copia.exe", "1900 busy copia.exe", "2000 order"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCase(c), c.answers) << c.what;
}

// "More than four hours" means the warning comes 14401 s into a run: 900 + 14401 = 15301. In the
// second case, copia.exe lets go for the single pass at 11700. Its run restarts at 11701, giving
// 11701 + 14401 = 26102, although it is not said again as busy in that idle period.
TEST(ShutdownDecisionTest, AReasonHoldingThePcOnForMoreThanFourHoursInARowIsWarnedOfOnce) {
  const Case cases[] = {
      {"held from the threshold for over four hours",
       15, 0, Outcome::Given,
       {Busy(0, {kCopy}), Busy(900 + 5 * kHour, {})},
       6 * kHour,
       {"900 busy copia.exe", "15301 long copia.exe", "18900 order"}},
      {"let go for a pass, another reason meanwhile: its four hours start again",
       15, 0, Outcome::Given,
       {Busy(0, {kCopy}), Busy(11700, {kRender}), Busy(11701, {kCopy}), Busy(26111, {})},
       8 * kHour,
       {"900 busy copia.exe", "11700 busy render.exe", "26102 long copia.exe", "26111 order"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCase(c), c.answers) << c.what;
}

// A 300 s notice follows the order at 900 and runs until 1200. A logon or the session list at 960
// or 1000 aborts with cause logon and restarts the count: 960 + 900 = 1860. A logon at 1200 is
// past the notice. A busy abort does not restart the count: the order comes back at 1100, as soon
// as the reason lets go.
TEST(ShutdownDecisionTest, TheNoticeIsWatchedToItsEnd) {
  const Case cases[] = {
      {"a logon in the notice aborts it; counted again from that pass",
       15, 300, Outcome::Given,
       {User(960, true), User(961, false)},
       kHour,
       {"900 order", "960 abort logon", "1860 order"}},
      {"somebody in the session list in the notice aborts it too",
       15, 300, Outcome::Given,
       {Set(1000, [](World& w) { w.session = true; }), Set(1001, [](World& w) { w.session = false; })},
       kHour,
       {"900 order", "1000 abort logon", "1900 order"}},
      {"a logon after the notice ran out aborts nothing, and no second order comes",
       15, 300, Outcome::Given, {User(1200, true), User(1300, false)}, 2 * kHour, {"900 order"}},
      {"a busy reason in the notice aborts it and is named; the order again when it lets go",
       15, 300, Outcome::Given,
       {Busy(1000, {kInstaller}), Busy(1100, {})},
       kHour,
       {"900 order", "1000 busy installer", "1000 abort busy", "1100 order"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCase(c), c.answers) << c.what;
}

TEST(ShutdownDecisionTest, AWakeAStopAPauseOrADisablingAbortOnlyANoticeThatRuns) {
  // Woken is called at second 1000 before that second's pass, and an abort it returns is fed back
  // through Aborted. With 20 minutes, the count from the wake gives 1000 + 1200 = 2200.
  const Event wake{1000, [](World&, ShutdownDecision& m, std::vector<std::string>& a) {
                     const Decision d = m.Woken(1000 * 1000);
                     a.push_back(std::string("1000 woken ") + (d.step == Step::Abort ? "abort" : "nothing"));
                     if (d.step == Step::Abort) m.Aborted(1000 * 1000, d.cause);
                   }};
  const Case woken[] = {
      {"a wake in the notice aborts it; counted from the wake",
       15, 300, Outcome::Given, {wake}, kHour, {"900 order", "1000 woken abort", "1900 order"}},
      {"a wake without an order: counted from the wake", 20, 0, Outcome::Given, {wake}, kHour,
       {"1000 woken nothing", "2200 order"}},
  };
  for (const Case& c : woken) EXPECT_EQ(RunCase(c), c.answers) << c.what;

  for (const AbortCause cause : {AbortCause::Stop, AbortCause::Pause, AbortCause::Disabled}) {
    ShutdownDecision machine;
    machine.Configure(DecisionSettings{true, 15}, 0);
    machine.Begin(0);
    // With no order yet, leaving has nothing to abort.
    EXPECT_EQ(machine.Leaving(cause).step, Step::Nothing) << "no notice: " << NameOf(cause);
    machine.OrderGiven(900000, 300);
    const Decision leaving = machine.Leaving(cause);
    EXPECT_EQ(leaving.step, Step::Abort) << NameOf(cause);
    EXPECT_EQ(leaving.cause, cause);
    machine.Aborted(1000000, cause);
    machine.OrderGiven(2000000, 0);
    // A zero-second notice leaves nothing running, so leaving returns Nothing, even right after an
    // earlier abort.
    EXPECT_EQ(machine.Leaving(cause).step, Step::Nothing) << "an order without notice cannot be aborted";
  }
}

// Resume leaves the machine watching a notice left by an earlier process. A pass at 60000 gives
// nothing, and a logon at 61000 aborts that notice with cause logon.
TEST(ShutdownDecisionTest, AnOrderOfAnEarlierProcessIsWatchedAndNoSecondOrderFollows) {
  World world;
  RecordedLook look(world);
  ShutdownDecision machine;
  machine.Configure(DecisionSettings{true, 15}, 0);
  machine.Begin(0);
  machine.Resume(120000);
  EXPECT_EQ(machine.Pass(60000, false, look).step, Step::Nothing);
  const Decision logon = machine.Pass(61000, true, look);
  EXPECT_EQ(logon.step, Step::Abort);
  EXPECT_EQ(logon.cause, AbortCause::Logon);

  // With a one-minute threshold and a resumed notice, an hour of empty passes gives neither an
  // abort nor a new order.
  ShutdownDecision ranOut;
  ranOut.Configure(DecisionSettings{true, 1}, 0);
  ranOut.Begin(0);
  ranOut.Resume(30000);
  for (std::uint64_t second = 0; second < 3600; ++second) {
    EXPECT_EQ(ranOut.Pass(second * 1000, false, look).step, Step::Nothing) << second;
  }
}

TEST(ShutdownDecisionTest, NothingIsAskedInAnOrdinaryPassOrWhenDisarmed) {
  int asked = 0;
  // With a user present all day, the threshold is never reached, so neither costly question is
  // ever asked.
  RunCase({"a user all day", 15, 0, Outcome::Given, {User(0, true)}, 24 * kHour, {}}, &asked);
  EXPECT_EQ(asked, 0);
  // The last pass, at 899, is one second short of the threshold, so nothing is asked.
  RunCase({"nobody, before the threshold", 15, 0, Outcome::Given, {}, 899, {}}, &asked);
  EXPECT_EQ(asked, 0);

  World world;
  RecordedLook look(world);
  ShutdownDecision off;
  // Disarmed: every pass gives Nothing, and nothing is asked.
  off.Configure(DecisionSettings{false, 15}, 0);
  off.Begin(0);
  for (std::uint64_t second = 0; second < 2 * kHour; ++second) EXPECT_EQ(off.Pass(second * 1000, false, look).step, Step::Nothing);
  EXPECT_EQ(look.asked, 0);
  // Armed later: counted from then.
  off.Configure(DecisionSettings{true, 15}, 2 * kHour * 1000);
  EXPECT_EQ(off.Pass((2 * kHour + 899) * 1000, false, look).step, Step::Nothing);
  EXPECT_EQ(off.Pass((2 * kHour + 900) * 1000, false, look).step, Step::Order);
}

}  // namespace
}  // namespace noctara

namespace noctara {
namespace {

// A PC left logged on, second by second: each session's last input (none: its program is silent),
// the hours, the pipe, hibernation, busy reasons and the users' answers.
struct SessionWorld {
  // A session with nullopt has a silent program. A session with a value reports idle time as
  // (second - input) * 1000 ms.
  std::map<std::uint32_t, std::optional<std::uint64_t>> lastInput;  // by session
  bool inHours = true;
  bool pipeOurs = true;
  bool hibernationAllowed = true;
  bool excluded = false;
  std::vector<BusyReason> busy;
  // Reset before each second's changes, so an answer lasts for one pass only.
  std::optional<std::uint32_t> postponedBy;
  std::optional<std::uint32_t> actNowBy;
};

class SessionLook : public SecondLook {
 public:
  explicit SessionLook(const SessionWorld& world) : world_(world) {}
  // Always true: in this world there are sessions, and only SessionFacts decides about them.
  bool SessionListShowsSomebody() override { return true; }
  bool InExcludedHours() override { return world_.excluded; }
  std::vector<BusyReason> BusyReasons() override { return world_.busy; }

 private:
  const SessionWorld& world_;
};

struct SessionChange {
  std::uint64_t second;
  std::function<void(SessionWorld&)> apply;
};

struct SessionCase {
  const char* what;
  SessionSettings settings;
  std::vector<SessionChange> changes;
  std::uint64_t until;
  // The minutes and seconds left appear only for a warning.
  std::vector<std::string> answers;  // "second step user [minutes seconds-left]"
};

std::string NameOf(SessionStep step) {
  switch (step) {
    case SessionStep::Nothing:
      return "nothing";
    case SessionStep::Warn:
      return "warn";
    case SessionStep::Cancel:
      return "cancel";
    case SessionStep::Withdraw:
      return "withdraw";
    case SessionStep::Postpone:
      return "postpone";
    case SessionStep::Act:
      return "act";
    case SessionStep::HibernationUnavailable:
      return "no-hibernation";
  }
  return "?";
}

// Session 1 starts with input at second 0. The sessions reach SessionsPass in ascending id order
// (map order), each named "user" plus its id.
std::vector<std::string> RunSessions(const SessionCase& c) {
  SessionWorld world;
  world.lastInput[1] = 0;
  SessionLook look(world);
  ShutdownDecision machine;
  machine.ConfigureSessions(c.settings);
  std::vector<std::string> answers;
  std::size_t next = 0;
  for (std::uint64_t second = 0; second <= c.until; ++second) {
    world.postponedBy.reset();
    world.actNowBy.reset();
    for (; next < c.changes.size() && c.changes[next].second == second; ++next) c.changes[next].apply(world);
    SessionFacts facts;
    for (const auto& [id, input] : world.lastInput) {
      SessionIdle idle{id, "user" + std::to_string(id), std::nullopt};
      if (input) idle.idleMilliseconds = (second - *input) * 1000;
      facts.sessions.push_back(idle);
    }
    facts.inHours = world.inHours;
    facts.pipeOurs = world.pipeOurs;
    facts.hibernationAllowed = world.hibernationAllowed;
    facts.postponedBy = world.postponedBy;
    facts.actNowBy = world.actNowBy;
    const SessionDecision d = machine.SessionsPass(second * 1000, facts, look);
    const std::string at = std::to_string(second) + " ";
    for (const BusyReason& reason : d.busyFound) answers.push_back(at + "busy " + NameOf(reason));
    for (const BusyReason& reason : d.busyTooLong) answers.push_back(at + "long " + NameOf(reason));
    // A Nothing step adds no line, but busy lists found in the same pass were recorded above.
    if (d.step == SessionStep::Nothing) continue;
    std::string answer = at + NameOf(d.step);
    if (!d.user.empty()) answer += " " + d.user;
    if (d.step == SessionStep::Warn) answer += " " + std::to_string(d.idleMinutes) + " " + std::to_string(d.secondsLeft);
    answers.push_back(answer);
  }
  return answers;
}

// Without a session given, the input is in session 1.
SessionChange Input(std::uint64_t second, std::uint32_t session = 1) {
  return {second, [second, session](SessionWorld& w) { w.lastInput[session] = second; }};
}
SessionChange Silent(std::uint64_t second, std::uint32_t session) {
  return {second, [session](SessionWorld& w) { w.lastInput[session] = std::nullopt; }};
}
SessionChange With(std::uint64_t second, std::function<void(SessionWorld&)> change) { return {second, change}; }

// Going by the cases: 30 minutes idle, then a 5-minute countdown (300 s left), with hibernation
// selected. The case with {30, 1, false} gives a 60 s countdown that ends in a switch-off.
const SessionSettings kHibernateAfter30{30, 5, true};

// Traces of the cases below. After acting at 2100, no new input arrives, so the next warning comes
// 1800 s later at 3900 with 65 idle minutes. With session 2 last active at 600, all sessions are
// idle only at 2400. Outside the hours until 5000, the warning comes at 5000 with 83 minutes (5000
// / 60, rounded down).
TEST(SessionShutdownDecisionTest, EverySessionIdleGivesTheWarningThenTheActionAtItsEnd) {
  const SessionCase cases[] = {
      {"off by default: never", SessionSettings{}, {}, 10 * kHour, {}},
      {"one session idle 30 minutes: warned, acted on 5 minutes later",
       kHibernateAfter30, {}, 3900, {"1800 warn user1 30 300", "2100 act user1", "3900 warn user1 65 300"}},
      {"two sessions: the warning when the second has been idle too, with its minutes",
       kHibernateAfter30,
       {Input(0, 2), Input(600, 2)},
       2400,
       {"2400 warn user1 30 300"}},
      {"a session whose program does not report counts as in use",
       kHibernateAfter30, {Input(0, 2), Silent(0, 2)}, 10 * kHour, {}},
      {"outside the hours in which it may act, nothing; at their start, the warning",
       kHibernateAfter30,
       {With(0, [](SessionWorld& w) { w.inHours = false; }), With(5000, [](SessionWorld& w) { w.inHours = true; })},
       5000,
       {"5000 warn user1 83 300"}},
      {"in the hours without shutdown, nothing",
       kHibernateAfter30, {With(0, [](SessionWorld& w) { w.excluded = true; })}, 10 * kHour, {}},
      {"a squatted pipe: the sessions are never acted on",
       kHibernateAfter30, {With(0, [](SessionWorld& w) { w.pipeOurs = false; })}, 10 * kHour, {}},
      {"hibernation not allowed: said once, nothing done, never a switch-off",
       kHibernateAfter30, {With(0, [](SessionWorld& w) { w.hibernationAllowed = false; })}, 10 * kHour,
       {"1800 no-hibernation"}},
      {"hibernation not allowed does not hold back a switch-off",
       SessionSettings{30, 1, false}, {With(0, [](SessionWorld& w) { w.hibernationAllowed = false; })}, 1860,
       {"1800 warn user1 30 60", "1860 act user1"}},
  };
  for (const SessionCase& c : cases) EXPECT_EQ(RunSessions(c), c.answers) << c.what;
}

// Traces of the cases below. Input in session 2 at 1900 cancels the warning and restarts the
// count: warning at 3700, action at 3700 + 300 = 4000. A postponement at 1850 waits an hour, to
// 5450, which is 90 idle minutes. "Act now" at 1810 acts in that pass.
TEST(SessionShutdownDecisionTest, InputOrAnAnswerEndsTheWarningEverywhere) {
  const SessionCase cases[] = {
      {"input in any session cancels it; the minutes count from the input",
       kHibernateAfter30, {Input(0, 2), Input(1900, 2)}, 4000,
       {"1800 warn user1 30 300", "1900 cancel", "3700 warn user1 30 300", "4000 act user1"}},
      {"postponed: an hour before counting again, with the user who answered",
       kHibernateAfter30,
       {Input(0, 2), With(1850, [](SessionWorld& w) { w.postponedBy = 2; })},
       5500,
       {"1800 warn user1 30 300", "1850 postpone user2", "5450 warn user1 90 300"}},
      {"\"act now\" acts at once, naming the user who asked",
       kHibernateAfter30, {With(1810, [](SessionWorld& w) { w.actNowBy = 1; })}, 1900,
       {"1800 warn user1 30 300", "1810 act user1"}},
      {"a session gone silent during the warning withdraws it without a word of input",
       kHibernateAfter30, {Input(0, 2), Silent(1900, 2)}, 10 * kHour, {"1800 warn user1 30 300", "1900 withdraw"}},
      {"the setting turned off during the warning withdraws it",
       kHibernateAfter30, {With(1900, [](SessionWorld& w) { w.pipeOurs = false; })}, 4000,
       {"1800 warn user1 30 300", "1900 withdraw"}},
      {"the last user gone during the warning withdraws it",
       kHibernateAfter30, {With(1900, [](SessionWorld& w) { w.lastInput.clear(); })}, 4000,
       {"1800 warn user1 30 300", "1900 withdraw"}},
  };
  // Withdraw, unlike cancel, is given when a session falls silent, the pipe is no longer ours, or
  // no session is left.
  for (const SessionCase& c : cases) EXPECT_EQ(RunSessions(c), c.answers) << c.what;
}

// Busy at the threshold holds the warning until 2500, which is 41 minutes. Busy at the countdown's
// end is said once at 2100, the warning is withdrawn in the same pass, and a new warning comes at
// 3000 (50 minutes) once the reason lets go.
TEST(SessionShutdownDecisionTest, ABusyPcIsNeitherWarnedNorActedOn) {
  const SessionCase cases[] = {
      {"busy at the threshold: said once, the warning when it lets go",
       kHibernateAfter30, {With(0, [](SessionWorld& w) { w.busy = {kInstaller}; }), With(2500, [](SessionWorld& w) { w.busy = {}; })},
       2500, {"1800 busy installer", "2500 warn user1 41 300"}},
      {"busy at the countdown's end: nothing done, said once, the warning again once it lets go",
       kHibernateAfter30,
       {With(2000, [](SessionWorld& w) { w.busy = {kCopy}; }), With(3000, [](SessionWorld& w) { w.busy = {}; })},
       3000,
       {"1800 warn user1 30 300", "2100 busy copia.exe", "2100 withdraw", "3000 warn user1 50 300"}},
  };
  for (const SessionCase& c : cases) EXPECT_EQ(RunSessions(c), c.answers) << c.what;
}

}  // namespace
}  // namespace noctara

/*
 * Drives the idle-shutdown service on a fake Windows and checks, second by second, which events it
 * writes and when. MonitorRun owns the fake system, the control queue, an optional settings watch
 * and the service. Tests schedule actions and controls against seconds, then Run starts the
 * service and hooks every fake-clock wait: it first stamps the events of the pass just made and
 * then performs what is due before the next pass. Some tests skip the loop and call the order
 * method directly after WithShutdown. Replaced global operator new and delete keep a live block
 * count, so a simulated day can be checked for heap growth.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <optional>

#include "common/settings/RegistrySchema.h"
#include "service/IdleShutdownService.h"
#include "service/PassTiming.h"
#include "tests/fake/FakeControlQueue.h"
#include "tests/fake/FakeWindows.h"

// Heap blocks in use by the whole test program, so that a test can see whether a stretch of
// work left any behind. GCC 12, inlining the standard containers' deallocation into these
// replacements, takes their malloc and free for a mismatch with the operator new it replaces.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Atomic because any thread of the test program may allocate. It counts blocks, not bytes, so only
// a change between two readings means anything.
std::atomic<long> liveBlocks{0};
}  // namespace

void* operator new(std::size_t size) {
  // A zero-byte request still takes one byte, so each call returns a distinct non-null pointer as
  // operator new must. Otherwise malloc(0) could return null and be reported as bad_alloc.
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  ++liveBlocks;
  return block;
}
// Null is ignored before the count, so deleting a null pointer leaves liveBlocks unchanged and the
// count stays paired with operator new.
void operator delete(void* block) noexcept {
  if (!block) return;
  --liveBlocks;
  std::free(block);
}
// The sized form forwards to the unsized one, so a block is uncounted exactly once whichever form
// the library calls.
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace noctara {
namespace {

using namespace schema;

const std::string kAnaSid = "S-1-5-21-7-7-7-1001";
const std::string kLuisSid = "S-1-5-21-7-7-7-1002";
// The command event for the default command "shutdown" with no delay. Its -t argument is the
// notice in seconds.
const std::string kCommand = "Comando: shutdown -s -f -t 0";
const std::string kOrder = "Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador.";
const std::string kStopping = "Finalizando servicio de noctara de la QLM. Servicio detenido.";
const std::string kLogonOfAna = "Servicio Noctara QLM: Inicio de Sesión de ana";
const std::string kLogonOfLuis = "Servicio Noctara QLM: Inicio de Sesión de luis";
// With no installation type configured, the profile application says only this: a plain mark
// that the logon transition handed the user on.
const std::string kApplied = "Tipo de instalación erróneo.";
const std::string kWoken =
    "Servicio Noctara QLM: El ordenador ha salido de la suspensión. Los minutos sin usuario se cuentan de nuevo desde "
    "ahora.";
const std::string kShutdownExe = "C:\\Windows\\system32\\shutdown.exe";
// Written when a logon during the notice makes the service abort a given order. It always comes
// right after the abort command's event in the timelines below.
const std::string kAborted =
    "Servicio Noctara QLM: Un usuario ha iniciado sesión durante el aviso de apagado. Se ha cancelado la orden de "
    "apagar el ordenador; los minutos sin usuario se cuentan de nuevo.";
const std::string kTrial = "Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador.";

// Seconds, to match the pass numbering. kMinuteMs is in milliseconds because the fake clock is
// moved in milliseconds.
constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 3600;
constexpr std::int64_t kMinuteMs = 60000;

// Builds the "second|text" form that MonitorRun::Run collects, so expected timelines compare as
// plain strings.
std::string At(std::uint64_t second, const std::string& text) { return std::to_string(second) + "|" + text; }

// The service started on a fake Windows and run second by second. Second n is when the n-th pass
// starts: the fake clock moves only while the service waits on its queue, a second after each
// pass and a second at a time while paused.
class MonitorRun {
 public:
  // watching: with the watch on the settings that the service program gives the service.
  explicit MonitorRun(bool watching = false) : watching_(watching) {
    // The baseline for every run: service and automatic shutdown on, 15 idle minutes, profiles
    // applied and logged at logon. Cases override single values before Run, and the service reads
    // them at ServiceStart.
    registry.SetDword(kRootKey, kStartService, 1);
    registry.SetDword(kRootKey, kAutoShutdown, 1);
    registry.SetDword(kRootKey, kIdleMinutes, 15);
    registry.SetString(kRootKey, kShutdownCommand, "shutdown");
    registry.SetDword(kProfilesKey, kApplyProfiles, 1);
    registry.SetDword(kProfilesKey, kApplyAtLogon, 1);
    registry.SetDword(kProfilesKey, kLogProfiles, 1);
    // System and winlogon run under the system account and never count as a user. A session counts
    // only once an explorer.exe is started for a user's SID.
    windows.processes.Start("System");
    windows.processes.Start("winlogon.exe", "S-1-5-18");
    windows.processes.AddAccount(kAnaSid, "ana");
    windows.processes.AddAccount(kLuisSid, "luis");
    // The default bare command "shutdown" resolves to this path, so it must exist as a launchable
    // program in the fake.
    windows.sessions.programs[kShutdownExe] = {};
  }

  // Something that happens just before the pass of that second.
  void At(std::uint64_t second, std::function<void()> action) { actions_.emplace(second, std::move(action)); }
  void LogOn(std::uint64_t second, const std::string& sid) {
    // The process id is kept per SID so the matching LogOff can end that shell. A LogOff without a
    // prior LogOn throws from map::at.
    At(second, [this, sid] { shells_[sid] = windows.processes.Start("explorer.exe", sid); });
  }
  void LogOff(std::uint64_t second, const std::string& sid) {
    At(second, [this, sid] { windows.processes.End(shells_.at(sid)); });
  }
  // The control is posted just before that second's pass, so the service sees it at its next wait
  // on the queue.
  void Post(std::uint64_t second, std::uint32_t control) {
    At(second, [this, control] { controls.Post(control); });
  }

  // Starts the service and runs it until a stop request (or another control that ends it) before
  // the pass of stopAt. The events of the run, "second|text", without the start-up events and the
  // final warning.
  std::vector<std::string> Run(std::uint64_t stopAt, std::uint32_t endWith = sys::scm::kControlStop) {
    // The stop is scheduled like any other action, so it reaches the queue only when the clock
    // reaches stopAt. A run therefore never ends before stopAt unless a case ends it with another
    // control.
    Post(stopAt, endWith);
    service.ServiceStart();
    // Events written by ServiceStart are skipped by moving the read position past them, so
    // timelines begin with the first pass.
    reported_ = windows.eventLog.events.size();
    // Actions for second 0 must run before ServiceExecute, because the hook fires only after the
    // first wait.
    RunActions(0);
    // After the n-th wait (sleeps == n), the events just read came from the pass at second n-1,
    // and the actions now run are those due before pass n. For example, after the 900th wait,
    // events are stamped 899 and second-900 actions run.
    windows.clock.onSleep = [this] {
      Collect(windows.clock.sleeps - 1);
      RunActions(windows.clock.sleeps);
    };
    service.ServiceExecute();
    const std::vector<std::string> texts = windows.eventLog.Texts();
    // The final warning on stopping is expected last and is removed, so the timelines compare
    // without it.
    EXPECT_TRUE(!texts.empty() && texts.back() == kStopping) << "the loop ends with its warning";
    if (!texts.empty()) windows.eventLog.events.pop_back();
    // Events written while handling the ending control, such as a withdrawn notice, are stamped
    // with the second the clock stopped at. That is stopAt when the stop ended the run.
    Collect(windows.clock.sleeps);
    return timeline_;
  }

  // A second process of the service on the same Windows after the first has ended, run until a stop
  // before the pass of stopAt: the events of both runs.
  std::vector<std::string> RunAgain(std::uint64_t stopAt) {
    // Reuses the same fake Windows, registry, clock, queue and scheduled actions, so notes and
    // volatile keys left by the first process are what the second one finds. The clock's sleep
    // hook from Run stays installed, so second numbering goes on.
    Post(stopAt, sys::scm::kControlStop);
    // The second service gets no settings watch. Its events append to timeline_, so callers slice
    // off the first run's part.
    IdleShutdownService again(windows.system, controls);
    again.ServiceStart();
    reported_ = windows.eventLog.events.size();
    again.ServiceExecute();
    // Unlike Run, the final event is dropped without checking it.
    if (!windows.eventLog.events.empty()) windows.eventLog.events.pop_back();
    Collect(windows.clock.sleeps);
    return timeline_;
  }

  // Started with these shutdown settings, the start's events put aside: for the order alone.
  IdleShutdownService& WithShutdown(const std::string& command, std::int32_t delayMinutes = 0) {
    // A delay of zero is written too, so a case always starts from an explicit delay rather than
    // an absent value.
    registry.SetString(kRootKey, kShutdownCommand, command);
    registry.SetDword(kRootKey, kShutdownDelay, delayMinutes);
    service.ServiceStart();
    // Clearing after ServiceStart leaves only the events of the order the caller issues next.
    windows.eventLog.events.clear();
    return service;
  }

  // Every pass takes one process snapshot, so the count of that fake kernel call equals the number
  // of passes made.
  int Passes() const {
    int passes = 0;
    for (const std::string& call : windows.kernel.calls) passes += call == "CreateToolhelp32Snapshot" ? 1 : 0;
    return passes;
  }

  // Declaration order matters. windows must exist before the registry reference, and controls and
  // watching_ must be initialised before watch and service, which read them.
  fake::FakeWindows windows;
  fake::FakeRegistry& registry = windows.registry;
  fake::FakeControlQueue controls{windows.clock};
  bool watching_;
  // The watch object is always built, but the service receives it only when watching_ is true. Its
  // callback posts a parameter-change control, as a real settings change would.
  SettingsWatch watch{windows.system, [this] { controls.Post(sys::scm::kControlParamChange); }};
  IdleShutdownService service{windows.system, controls, watching_ ? &watch : nullptr};

 private:
  // Several actions may share a second. equal_range runs them all, in the order they were added.
  void RunActions(std::uint64_t second) {
    const auto range = actions_.equal_range(second);
    for (auto it = range.first; it != range.second; ++it) it->second();
  }
  // reported_ advances past each event it stamps, so no event is stamped twice across hooks and
  // the final collect.
  void Collect(std::uint64_t second) {
    const auto& events = windows.eventLog.events;
    for (; reported_ < events.size(); ++reported_) timeline_.push_back(noctara::At(second, events[reported_].strings[0]));
  }

  std::multimap<std::uint64_t, std::function<void()>> actions_;
  std::map<std::string, std::uint32_t> shells_;
  std::vector<std::string> timeline_;
  std::size_t reported_ = 0;
};

// Idle minutes are 15, so the order comes 900 s after the last pass that saw a user. Each case
// states its expected events with their pass seconds.
TEST(ServiceMonitorTest, IdleCountShutdownOrderAndLogons) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::uint64_t stopAt;
    std::vector<std::string> timeline;
  };
  const Case cases[] = {
      {"nobody logs on: the order comes at the first pass 15 minutes after the start, once",
       [](MonitorRun&) {}, 3 * kHour, {At(900, kCommand), At(900, kOrder)}},
      {"a user logged on at the start logs off: counted from the last pass that saw him",
       [](MonitorRun& r) {
         // Ana's shell starts before pass 0 and ends before pass 600. The last pass that sees her
         // is 599, so the order comes at 599 + 900 = 1499.
         r.LogOn(0, kAnaSid);
         r.LogOff(600, kAnaSid);
       },
       3 * kHour, {At(0, kLogonOfAna), At(0, kApplied), At(1499, kCommand), At(1499, kOrder)}},
      {"a logon within the idle minutes starts the count again",
       [](MonitorRun& r) {
         r.LogOn(0, kAnaSid);
         r.LogOff(600, kAnaSid);
         // Luis logs on at 1200 and off at 1800. He is last seen at 1799, so the order comes at
         // 2699, not 1499.
         r.LogOn(1200, kLuisSid);
         r.LogOff(1800, kLuisSid);
       },
       3 * kHour,
       {At(0, kLogonOfAna), At(0, kApplied), At(1200, kLogonOfLuis), At(1200, kApplied), At(2699, kCommand),
        At(2699, kOrder)}},
      {"somebody logged on all day: no order", [](MonitorRun& r) { r.LogOn(0, kAnaSid); }, 24 * kHour,
       {At(0, kLogonOfAna), At(0, kApplied)}},
      {"a direct switch from one user to another applies no profile",
       [](MonitorRun& r) {
         // Both changes happen before pass 600. No pass sees the machine empty, so Luis's logon is
         // not a transition from no user and gets neither a logon event nor a profile.
         r.LogOn(0, kAnaSid);
         r.LogOff(600, kAnaSid);
         r.LogOn(600, kLuisSid);
       },
       2 * kHour, {At(0, kLogonOfAna), At(0, kApplied)}},
      {"automatic shutdown off: no order, but a logon still applies the profile",
       [](MonitorRun& r) {
         // Only the order is switched off. The logon event and profile still appear at 300.
         r.registry.SetDword(kRootKey, kAutoShutdown, 0);
         r.LogOn(300, kAnaSid);
         r.LogOff(400, kAnaSid);
       },
       3 * kHour, {At(300, kLogonOfAna), At(300, kApplied)}},
      {"profile at logon off: nothing applied",
       [](MonitorRun& r) {
         // Without the logon application there is no logon event either. The idle count still
         // follows the user: last seen 399, so the order comes at 1299.
         r.registry.SetDword(kProfilesKey, kApplyAtLogon, 0);
         r.LogOn(300, kAnaSid);
         r.LogOff(400, kAnaSid);
       },
       3 * kHour, {At(1299, kCommand), At(1299, kOrder)}},
      {"profiles off: nothing applied",
       [](MonitorRun& r) {
         // With profiles off the logon writes nothing, and the user never logs off, so no order
         // comes before 7200.
         r.registry.SetDword(kProfilesKey, kApplyProfiles, 0);
         r.LogOn(300, kAnaSid);
       },
       2 * kHour, {}},
      {"logons not logged: the profile is applied all the same",
       [](MonitorRun& r) {
         // The logon event goes, but the application's own message stays, so the profile is still
         // applied.
         r.registry.SetDword(kProfilesKey, kLogProfiles, 0);
         r.LogOn(300, kAnaSid);
       },
       kHour, {At(300, kApplied)}},
      {"a command that cannot start is said and tried again when the idle time is up again",
       [](MonitorRun& r) { r.windows.sessions.createProcessError = 2; }, 2000,
       {At(900, kCommand), At(900, "Error: Fichero no encontrado"), At(1800, kCommand),
        At(1800, "Error: Fichero no encontrado")}},
      {"a command that starts and fails is no order: said, and tried again",
       [](MonitorRun& r) {
         // The first launch exits with 5. The launch hook then sets 0, so the retry 900 s later,
         // at 1800, is a given order.
         r.windows.sessions.programs[kShutdownExe].exitCode = 5;
         // The hook captures the run by reference. It stays valid because run outlives the Run
         // call in the loop below.
         r.windows.sessions.onLaunch = [&r](const auto&) { r.windows.sessions.programs[kShutdownExe].exitCode = 0; };
       },
       3 * kHour,
       {At(900, kCommand), At(900, "Error: El comando de apagado ha terminado con el código 5."),
        At(1800, kCommand), At(1800, kOrder)}},
      {"the clock put forward by years while nobody is logged on does not count",
       [](MonitorRun& r) { r.At(60, [&r] { r.windows.clock.Advance(3 * 365 * 24 * 60 * kMinuteMs); }); }, kHour,
       {At(900, kCommand), At(900, kOrder)}},
      {"the clock put back an hour (summer time ends) while nobody is logged on does not count",
       [](MonitorRun& r) { r.At(60, [&r] { r.windows.clock.Advance(-60 * kMinuteMs); }); }, kHour,
       {At(900, kCommand), At(900, kOrder)}},
      {"paused while idle: the paused time counts and a logon meanwhile goes unseen",
       [](MonitorRun& r) {
         // Paused from 100 to 700. Ana's whole session falls inside the pause, so no pass sees
         // her, and 900 s from the start still fire at 900.
         r.Post(100, sys::scm::kControlPause);
         r.LogOn(300, kAnaSid);
         r.LogOff(500, kAnaSid);
         r.Post(700, sys::scm::kControlContinue);
       },
       kHour, {At(900, kCommand), At(900, kOrder)}},
  };
  // Each case gets a fresh MonitorRun, so settings, fake processes and the heap counter baseline
  // do not leak between cases.
  for (const Case& c : cases) {
    MonitorRun run;
    c.arrange(run);
    EXPECT_EQ(run.Run(c.stopAt), c.timeline) << c.what;
    // Every handle the fake hands out must be closed again by the end of the run, whatever path
    // the case took.
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

TEST(ServiceMonitorTest, WakingFromSleepRestartsTheIdleCount) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::vector<std::string> timeline;
  };
  // Suspend moves the fake clock by the given hours. The expectations show the service notices the
  // jump at the pass of that second.
  const auto sleepsAt = [](MonitorRun& r, std::uint64_t second, std::int64_t hours) {
    r.At(second, [&r, hours] { r.windows.clock.Suspend(static_cast<std::uint32_t>(hours * kHour * 1000)); });
  };
  const Case cases[] = {
      {"a night asleep at the logon screen, seen on the tick count: counted from the wake",
       [&](MonitorRun& r) { sleepsAt(r, 300, 9); }, {At(300, kWoken), At(1200, kCommand), At(1200, kOrder)}},
      {"the same night told by a power event as well: one wake",
       [&](MonitorRun& r) {
         sleepsAt(r, 300, 9);
         // The power event arrives at the same second as the tick jump. Only one wake event is
         // expected, so the two signals are treated as one wake.
         r.Post(300, sys::scm::kControlPowerEvent);
       },
       {At(300, kWoken), At(1200, kCommand), At(1200, kOrder)}},
      {"woken automatically and then by a person: one wake",
       [&](MonitorRun& r) {
         sleepsAt(r, 300, 9);
         r.Post(300, sys::scm::kControlPowerEvent);
         // A second power event ten seconds later, with no new sleep, adds no wake.
         r.Post(310, sys::scm::kControlPowerEvent);
       },
       {At(300, kWoken), At(1200, kCommand), At(1200, kOrder)}},
      {"two nights: each wake restarts the count",
       [&](MonitorRun& r) {
         // The second sleep at 1000 is before the first restarted count would end (1200), so the
         // count restarts again: 1000 + 900 = 1900.
         sleepsAt(r, 300, 9);
         sleepsAt(r, 1000, 8);
       },
       {At(300, kWoken), At(1000, kWoken), At(1900, kCommand), At(1900, kOrder)}},
      {"a wake with the start-up events off restarts the count silently",
       [&](MonitorRun& r) {
         // Start-up logging also governs the wake message. The count still restarts, so the order
         // comes at 1200.
         r.registry.SetDword(kRootKey, kLogStart, 0);
         sleepsAt(r, 300, 9);
       },
       {At(1200, kCommand), At(1200, kOrder)}},
      {"a wake after the order has nothing to restart", [&](MonitorRun& r) { sleepsAt(r, 1000, 9); },
       {At(900, kCommand), At(900, kOrder)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    // Start-up logging is on by default here, so the wake events show. The silent case turns it
    // off again.
    run.registry.SetDword(kRootKey, kLogStart, 1);
    c.arrange(run);
    EXPECT_EQ(run.Run(3 * kHour), c.timeline) << c.what;
  }
}

TEST(ServiceMonitorTest, ALogonDuringTheNoticeWithdrawsTheOrder) {
  // A 5-minute notice gives -t 300, so the notice covers seconds 900 to 1200 after the order at
  // 900.
  const std::string order = "Comando: shutdown -s -f -t 300";
  const std::string abort = "Comando: shutdown -a";
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::vector<std::string> timeline;
  };
  const Case cases[] = {
      {"a logon a minute into the notice: withdrawn, and counted again from the log-off",
       [](MonitorRun& r) {
         // A logon at 960 is inside the notice. The order is aborted, the logon is then handled as
         // usual, and after the log-off at 1200 the last pass seeing her is 1199, so the new order
         // comes at 2099.
         r.LogOn(960, kAnaSid);
         r.LogOff(1200, kAnaSid);
       },
       {At(900, order), At(900, kOrder), At(960, abort), At(960, kAborted), At(960, kLogonOfAna), At(960, kApplied),
        At(2099, order), At(2099, kOrder)}},
      {"somebody in a session without a shell during the notice: withdrawn as well",
       [](MonitorRun& r) {
         // A user in session 2 with no shell counts only through the session list. After the abort
         // at 1000 the count restarts there, and the list is next read when 900 s are up, at 1900,
         // after she has gone.
         r.At(1000, [&r] { (*r.windows.sessions.sessionUsers)[2] = "luis"; });
         r.At(1100, [&r] { r.windows.sessions.sessionUsers->erase(2); });
       },
       {At(900, order), At(900, kOrder), At(1000, abort), At(1000, kAborted), At(1900, order), At(1900, kOrder)}},
      {"a logon after the notice has run out withdraws nothing",
       [](MonitorRun& r) { r.LogOn(1210, kAnaSid); },
       {At(900, order), At(900, kOrder), At(1210, kLogonOfAna), At(1210, kApplied)}},
      {"an abort that fails is said and tried again at the next pass",
       [](MonitorRun& r) {
         r.LogOn(960, kAnaSid);
         // The abort itself fails at 960 and is reported. The exit code is reset for 961, where
         // the abort is tried again and succeeds.
         r.At(960, [&r] { r.windows.sessions.programs[kShutdownExe].exitCode = 5; });
         r.At(961, [&r] { r.windows.sessions.programs[kShutdownExe].exitCode = 0; });
       },
       {At(900, order), At(900, kOrder), At(960, abort),
        At(960, "Error: El comando de apagado ha terminado con el código 5."), At(960, kLogonOfAna),
        At(960, kApplied), At(961, abort), At(961, kAborted)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    // A 5-minute delay for every case, so each order has a notice that can be withdrawn.
    run.registry.SetDword(kRootKey, kShutdownDelay, 5);
    c.arrange(run);
    EXPECT_EQ(run.Run(3000), c.timeline) << c.what;
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

// A logon at 960 withdraws the order. With the energy report on, no order time may then be
// recorded.
TEST(ServiceMonitorTest, AWithdrawnOrderIsNotCountedAsEnergySaved) {
  MonitorRun run;
  run.registry.SetDword(kRootKey, kShutdownDelay, 5);
  run.registry.SetDword(kRootKey, kEnergyReport, 1);
  run.LogOn(960, kAnaSid);
  run.Run(1000);
  EXPECT_FALSE(run.registry.ValueExists(kSavingsKey, kLastOrderTime));
}

TEST(ServiceMonitorTest, NoOrderWhileTheSessionListShowsAUser) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::vector<std::string> timeline;
  };
  // The message when the session list cannot be read. It is expected once, at the first pass that
  // needs the list.
  const std::string listUnavailable =
      "Servicio Noctara QLM: No se puede obtener la lista de sesiones de Windows (servicio de Terminal Server "
      "detenido). El apagado solo comprobará si hay un escritorio abierto.";
  const Case cases[] = {
      {"a user with another shell at the console: no order",
       [](MonitorRun& r) { (*r.windows.sessions.sessionUsers)[1] = "ana"; }, {}},
      {"a remote user: no order",
       [](MonitorRun& r) { *r.windows.sessions.sessionUsers = {{0, ""}, {1, ""}, {3, "luis"}}; }, {}},
      {"sessions with nobody in them: the order as usual",
       [](MonitorRun& r) { *r.windows.sessions.sessionUsers = {{0, ""}, {1, ""}, {65536, ""}}; },
       {At(900, kCommand), At(900, kOrder)}},
      {"the remote user leaves: counted again from the last look at the list",
       [](MonitorRun& r) {
         *r.windows.sessions.sessionUsers = {{3, "luis"}};
         // Luis is in the list at the read at 900, so the count restarts there. At 1000 he leaves,
         // and the next read, at 1800, finds nobody.
         r.At(1000, [&r] { r.windows.sessions.sessionUsers->clear(); });
       },
       {At(1800, kCommand), At(1800, kOrder)}},
      {"the list cannot be had: said once, and the order as the desktop decides",
       [](MonitorRun& r) {
         // Without a session list only the desktop shells decide. The order is still tried, and
         // here fails to start with 5, at 900 and at 1800.
         r.windows.sessions.sessionUsers.reset();
         r.windows.sessions.createProcessError = 5;
       },
       {At(900, listUnavailable), At(900, kCommand), At(900, "Error: Acceso denegado"), At(1800, kCommand),
        At(1800, "Error: Acceso denegado")}},
      {"an account named like the answer for nobody is somebody",
       [](MonitorRun& r) {
         // The account name equals the word the service's messages use for nobody, yet the logon
         // event and profile show the user is still counted.
         r.windows.processes.AddAccount(kAnaSid, "nadie");
         r.LogOn(0, kAnaSid);
       },
       {At(0, "Servicio Noctara QLM: Inicio de Sesión de nadie"), At(0, kApplied)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    c.arrange(run);
    EXPECT_EQ(run.Run(2000), c.timeline) << c.what;
  }
}

TEST(ServiceMonitorTest, TheSessionListIsReadOnlyOnceTheIdleTimeIsUp) {
  // A user only in the session list keeps the order off. The expected reads show the list is
  // consulted only when the idle time is up, not at each pass.
  MonitorRun run;
  (*run.windows.sessions.sessionUsers)[1] = "ana";
  run.Run(2000);
  int lists = 0;
  for (const std::string& call : run.windows.kernel.calls) lists += call == "WTSEnumerateSessions" ? 1 : 0;
  // The read at 900 sees Ana and restarts the count, and the next read is at 1800. The stop at
  // 2000 allows no third read.
  EXPECT_EQ(lists, 2) << "at 900 and at 1800 seconds, not every pass";
}

TEST(ServiceMonitorTest, TrialModeSaysWhenTheOrderWouldComeAndRunsNothing) {
  MonitorRun run;
  run.registry.SetDword(kRootKey, kTrialMode, 1);
  run.registry.SetDword(kRootKey, kEnergyReport, 1);
  // The logon at 3 h and log-off at 4 h would, for a real order, not bring a second one either.
  // The trial event therefore appears only once in the day.
  run.LogOn(3 * kHour, kAnaSid);
  run.LogOff(4 * kHour, kAnaSid);
  EXPECT_EQ(run.Run(24 * kHour), (std::vector<std::string>{At(900, kTrial), At(3 * kHour, kLogonOfAna),
                                                           At(3 * kHour, kApplied)}))
      << "one trial event in the day, as a real order would be one";
  // No shell execution and, below, no savings record: trial mode reports the order without
  // carrying it out or counting it.
  EXPECT_TRUE(run.windows.shell.executions.empty());
  EXPECT_FALSE(run.registry.ValueExists(kSavingsKey, kLastOrderTime)) << "no order, nothing to count as saved";
}

TEST(ServiceMonitorTest, NoOrderInTheExcludedHours) {
  struct Case {
    const char* what;
    sys::LocalTime start;
    std::string hours;
    std::function<void(MonitorRun&)> arrange;
    std::vector<std::string> timeline;
  };
  // Every case starts its clock at 08:00 local time except the midnight one, so the plain limit
  // falls at 08:15.
  const sys::LocalTime eight = {2026, 12, 16, 8, 0, 0, 0};
  const auto nothing = [](MonitorRun&) {};
  // Each expected second is counted from the start: 15:00 is 7 h after 08:00. The midnight case
  // starts at 21:50, its limit of 22:05 falls in the range, and 06:30 is 8 h 40 min later.
  const Case cases[] = {
      {"limit reached inside the range: the order at its end", eight, "07:45-15:00", nothing,
       {At(7 * kHour, kCommand), At(7 * kHour, kOrder)}},
      {"a range that is not on: the order as usual", eight, "09:00-10:00", nothing,
       {At(900, kCommand), At(900, kOrder)}},
      {"across midnight", {2026, 12, 16, 21, 50, 0, 0}, "22:00-06:30", nothing,
       {At(8 * kHour + 40 * kMinute, kCommand), At(8 * kHour + 40 * kMinute, kOrder)}},
      {"the limit reached in the second of two ranges", eight, "08:00-08:10, 08:14-08:20", nothing,
       {At(20 * kMinute, kCommand), At(20 * kMinute, kOrder)}},
      {"somebody logged on when the range ends: counted from his log-off", eight, "07:45-15:00",
       [](MonitorRun& r) {
         // Ana is there from 14:58:20 until 15:03:20. She is last seen at 7 h + 199, so the order
         // comes 900 s later, at 7 h + 1099.
         r.LogOn(7 * kHour - 100, kAnaSid);
         r.LogOff(7 * kHour + 200, kAnaSid);
       },
       {At(7 * kHour - 100, kLogonOfAna), At(7 * kHour - 100, kApplied), At(7 * kHour + 1099, kCommand),
        At(7 * kHour + 1099, kOrder)}},
      {"a malformed text excludes nothing", eight, "07:45-15", nothing, {At(900, kCommand), At(900, kOrder)}},
      {"the moment of a shutdown after a notice falls in the range: the order once it no longer does", eight,
       "08:20-09:00", [](MonitorRun& r) { r.registry.SetDword(kRootKey, kShutdownDelay, 10); },
       {At(kHour, "Comando: shutdown -s -f -t 600"), At(kHour, kOrder)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    // The clock is set before ServiceStart, which happens inside Run, so the service starts at the
    // case's local time.
    run.windows.clock.Set(c.start);
    run.registry.SetString(kRootKey, kExcludedHours, c.hours);
    c.arrange(run);
    EXPECT_EQ(run.Run(20 * kHour), c.timeline) << c.what;
  }
}

TEST(ServiceMonitorTest, AnOrderIsNotedForTheEnergyReportOnlyWhenItStarted) {
  struct Case {
    const char* what;
    std::uint32_t energyReport;
    // 2 goes in as a process creation error. Every value is also written as the program's exit
    // code, so 0 cases succeed and 5 ends with a failure.
    std::uint32_t failure;  // 2: cannot start; another: its exit code
    bool refused;
    std::optional<std::string> noted;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"report on", 1, 0, false, "2026-12-16 08:15:00", {}},
      {"report off", 0, 0, false, std::nullopt, {}},
      {"the command did not start", 1, 2, false, std::nullopt, {}},
      {"the command ended with a failure", 1, 5, false, std::nullopt, {}},
      {"the registry refuses the note: said, and the service goes on", 1, 0, true, std::nullopt,
       {"Servicio Noctara QLM: No se ha podido guardar el registro del ahorro energético: Error de sistema 5."}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    run.registry.SetDword(kRootKey, kEnergyReport, c.energyReport);
    // Only failure 2 makes the launch fail outright. The other values reach the exit code on the
    // next line.
    if (c.failure == 2) run.windows.sessions.createProcessError = c.failure;
    run.windows.sessions.programs[kShutdownExe].exitCode = c.failure;
    // The registry refuses value writes under the savings key. The expected warning shows the
    // service reports the error and keeps running.
    if (c.refused) run.registry.Refuse(sys::RegRoot::LocalMachine, kSavingsKey, fake::FakeRegistry::Refusal::ValueWrite);
    run.Run(kHour);
    // An absent value compares equal to nullopt. The note is written only when the report is on
    // and the command started and exited with 0.
    EXPECT_EQ(run.registry.GetString(kSavingsKey, kLastOrderTime), c.noted) << c.what;
    EXPECT_EQ(run.windows.eventLog.Texts(sys::eventtype::kWarning), c.warnings) << c.what;
  }
}

TEST(ServiceMonitorTest, TheOrderStartsTheSystemFoldersProgramMinimisedAndWaitsForItsEnd) {
  MonitorRun run;
  run.Run(kHour);
  // The order launches the program directly through the session process API. No shell lookup is
  // made.
  EXPECT_TRUE(run.windows.shell.executions.empty()) << "no search of the shell's";
  ASSERT_EQ(run.windows.sessions.launches.size(), 1u);
  const auto& launch = run.windows.sessions.launches[0];
  EXPECT_EQ(launch.applicationName, kShutdownExe);
  // The program path is quoted and the arguments follow it, so a path with spaces stays one token.
  EXPECT_EQ(launch.commandLine, "\"" + kShutdownExe + "\" -s -f -t 0");
  EXPECT_TRUE(launch.startup.useShowWindow);
  EXPECT_EQ(launch.startup.showWindow, sys::show::kMinimize);
  // With no notice there is nothing to watch once the command has ended.
  EXPECT_FALSE(run.service.ShutdownArmed());
  EXPECT_EQ(run.windows.OpenHandles(), 0);
}

TEST(ServiceMonitorTest, TheCommandIsABareNameFromTheSystemFolderOrAnAbsolutePath) {
  const std::string refused = "\" no se acepta: escriba el nombre de un programa de la carpeta del sistema o su ruta "
                              "completa.";
  struct Case {
    std::string command;
    // A refused command must not launch anything. An accepted one must launch exactly the resolved
    // program.
    std::string program;  // empty: refused
    std::string shown;    // how the refusal names it
  };
  const Case cases[] = {
      {"shutdown", kShutdownExe, ""},
      {"shutdown.exe", kShutdownExe, ""},
      {"apagado.cmd", "C:\\Windows\\system32\\apagado.cmd", ""},
      {"D:\\Herramientas\\apagar.exe", "D:\\Herramientas\\apagar.exe", ""},
      {"c:/Herramientas/apagar.exe", "c:/Herramientas/apagar.exe", ""},
      {"\\\\servidor\\utiles\\apagar.exe", "\\\\servidor\\utiles\\apagar.exe", ""},
      {"", "", ""},
      {"utiles\\shutdown.exe", "", "utiles\\shutdown.exe"},
      {".\\shutdown.exe", "", ".\\shutdown.exe"},
      {"..", "", ".."},
      {"C:shutdown.exe", "", "C:shutdown.exe"},
      {"\\shutdown.exe", "", "\\shutdown.exe"},
      {"shut\ndown", "", "shut?down"},
      // Text read from the registry ends at its first NUL.
      {std::string("shutdown\0.bat", 13), kShutdownExe, ""},
      {"\"C:\\x.exe\"", "", "\"C:\\x.exe\""},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    // The program is registered before the service starts so accepted paths can launch. For
    // refused cases this registers an empty name, which is never launched.
    run.windows.sessions.programs[c.program] = {};
    // IssueShutdownCommand returns Failed for a refused command without a launch, and Done after a
    // successful launch.
    EXPECT_EQ(run.WithShutdown(c.command).IssueShutdownCommand(),
              c.program.empty() ? CommandOutcome::Failed : CommandOutcome::Done)
        << c.shown;
    if (c.program.empty()) {
      EXPECT_TRUE(run.windows.sessions.launches.empty()) << c.shown;
      // The refusal names the command as written, except that a line break is shown as '?', so the
      // event stays one line.
      EXPECT_EQ(run.windows.eventLog.Texts(sys::eventtype::kError),
                (std::vector<std::string>{"Error: El comando de apagado \"" + c.shown + refused}))
          << c.shown;
    } else {
      ASSERT_EQ(run.windows.sessions.launches.size(), 1u) << c.command;
      EXPECT_EQ(run.windows.sessions.launches[0].applicationName, c.program);
    }
  }
}

TEST(ServiceMonitorTest, TheCommandsEndDecidesWhetherTheOrderWasGivenAndWhenTheNextComes) {
  const std::string scheduled =
      "Servicio Noctara QLM: Ya hay un apagado programado por otro programa; no se da la orden.";
  const std::string watched =
      "Servicio Noctara QLM: La orden de apagado no ha terminado en 10 segundos; se vigila como una orden dada.";
  struct Case {
    const char* what;
    fake::FakeSessions::Program program;
    std::vector<std::string> events;  // of the first hour, the commands' included
  };
  // Each Program pair is exit code and the second field used by the still-running case. One order
  // is expected per threshold of 15, 30 and 45 minutes until one succeeds.
  const Case cases[] = {
      {"exit code 0: given once", {0, 0}, {At(15 * kMinute, kCommand), At(15 * kMinute, kOrder)}},
      // Someone else's shutdown: ours is not given, and is tried at each threshold.
      {"exit code 1190: a shutdown already scheduled",
       {1190, 0},
       {At(15 * kMinute, kCommand), At(15 * kMinute, scheduled), At(30 * kMinute, kCommand),
        At(30 * kMinute, scheduled), At(45 * kMinute, kCommand), At(45 * kMinute, scheduled)}},
      {"exit code 5: an error, tried at each threshold",
       {5, 0},
       {At(15 * kMinute, kCommand), At(15 * kMinute, "Error: El comando de apagado ha terminado con el código 5."),
        At(30 * kMinute, kCommand), At(30 * kMinute, "Error: El comando de apagado ha terminado con el código 5."),
        At(45 * kMinute, kCommand), At(45 * kMinute, "Error: El comando de apagado ha terminado con el código 5.")}},
      // It may still give the order: never a second one.
      {"still running after the bounded wait", {0, 1}, {At(15 * kMinute, kCommand), At(15 * kMinute, watched)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    run.windows.sessions.programs[kShutdownExe] = c.program;
    EXPECT_EQ(run.Run(kHour), c.events) << c.what;
  }
}

TEST(ServiceMonitorTest, AnOrderStillRunningIsWatchedThroughItsNoticeAndWithdrawnAtALogon) {
  MonitorRun run;
  run.registry.SetDword(kRootKey, kShutdownDelay, 5);
  // The order still runs at 900. From 901 the program ends with 0, and the logon at 1020 is inside
  // the 5-minute notice, so the abort and its event come at 1020.
  run.windows.sessions.programs[kShutdownExe] = {0, 1};
  run.At(15 * kMinute + 1, [&run] { run.windows.sessions.programs[kShutdownExe] = {0, 0}; });
  run.LogOn(17 * kMinute, kAnaSid);
  const auto events = run.Run(kHour);
  EXPECT_NE(std::find(events.begin(), events.end(), At(17 * kMinute, "Comando: shutdown -a")), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), At(17 * kMinute, kAborted)), events.end());
}

TEST(ServiceMonitorTest, ShutdownDelayIsCappedAtTwoHoursAndGivenInSeconds) {
  struct Case {
    std::int32_t delay;
    std::string arguments;
  };
  // Minutes become seconds (1 gives 60) and anything over 120 minutes is sent as 7200. A delay of
  // -1 is passed on as -60.
  const Case cases[] = {{0, "-s -f -t 0"}, {1, "-s -f -t 60"}, {120, "-s -f -t 7200"}, {200, "-s -f -t 7200"},
                        {-1, "-s -f -t -60"}};
  for (const Case& c : cases) {
    MonitorRun run;
    IdleShutdownService& service = run.WithShutdown("shutdown", c.delay);
    service.IssueShutdownCommand();
    EXPECT_EQ(run.windows.eventLog.Texts(), (std::vector<std::string>{"Comando: shutdown " + c.arguments})) << c.delay;
    EXPECT_EQ(run.windows.sessions.launches.at(0).commandLine, "\"" + kShutdownExe + "\" " + c.arguments);
    // The cap applies only to the command line. The stored setting keeps the configured value, 200
    // in that case.
    EXPECT_EQ(service.Settings().ShutdownDelayMinutes, c.delay) << "the setting stays as configured";
  }
}

TEST(ServiceMonitorTest, EveryFailedStartHasItsErrorText) {
  // Creation error codes and the text each should produce. Several codes share a text, and codes
  // with no text of their own, such as 1, 32 and 193, fall back to the unknown text.
  const std::map<std::uint32_t, std::string> texts = {
      {0, "Sin recursos"},
      {8, "Sin recursos"},
      {2, "Fichero no encontrado"},
      {3, "Ruta no encontrada"},
      {5, "Acceso denegado"},
      {11, "Fichero ejecutable dañado"},
      {26, "Violación por compartición de memoria"},
      {27, "Asociación de fichero incorrecta"},
      {31, "Asociación de fichero incorrecta"},
      {28, "DDE error"},
      {29, "DDE error"},
      {30, "DDE error"},
      {1, "Desconocido"},
      {32, "Desconocido"},
      {193, "Desconocido"},
  };
  for (const auto& [error, text] : texts) {
    MonitorRun run;
    run.windows.sessions.createProcessError = error;
    EXPECT_EQ(run.WithShutdown("shutdown").IssueShutdownCommand(), CommandOutcome::Failed);
    EXPECT_EQ(run.windows.eventLog.Texts(sys::eventtype::kError), std::vector<std::string>{"Error: " + text}) << error;
  }
}

TEST(ServiceMonitorTest, PauseHoldsTheLoopUntilContinueAndReportsEachState) {
  MonitorRun run;
  // Posted before passes 5, 10, 20, 30 and the stop at 40. Each control reports its state to the
  // control queue, interrogation included, which repeats the current state.
  run.Post(5, sys::scm::kControlInterrogate);
  run.Post(10, sys::scm::kControlPause);
  run.Post(20, sys::scm::kControlInterrogate);
  run.Post(30, sys::scm::kControlContinue);
  run.Run(40);
  EXPECT_EQ(run.controls.states, (std::vector<std::uint32_t>{sys::scm::kRunning, sys::scm::kPaused,
                                                             sys::scm::kPaused, sys::scm::kRunning,
                                                             sys::scm::kStopPending}));
  // Passes 0-9 and 30-39 run, while 10-29 are paused. The clock still waits a whole second for
  // each of the 40 seconds, so 40,000 ms are slept.
  EXPECT_EQ(run.Passes(), 40 - 20) << "no pass while paused, one a second otherwise";
  EXPECT_EQ(run.windows.clock.sleptMilliseconds, 40u * 1000);
}

TEST(ServiceMonitorTest, StopOrShutdownEndsTheLoopEvenWhilePaused) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> controls;
    std::vector<std::uint32_t> states;
  };
  const Case cases[] = {
      {"stop", {sys::scm::kControlStop}, {sys::scm::kStopPending}},
      {"system shutdown", {sys::scm::kControlShutdown}, {sys::scm::kStopPending}},
      {"stop while paused", {sys::scm::kControlPause, sys::scm::kControlStop}, {sys::scm::kPaused, sys::scm::kStopPending}},
      {"shutdown while paused",
       {sys::scm::kControlPause, sys::scm::kControlShutdown},
       {sys::scm::kPaused, sys::scm::kStopPending}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    // Controls land at 10 and 15, so passes 0-9 run in every case. The pause at 10 leaves no pass
    // before the stop or shutdown at 15.
    for (std::size_t i = 0; i < c.controls.size(); ++i) run.Post(10 + i * 5, c.controls[i]);
    // The stop at 1000 would end a run that ignored the requests.
    run.Run(1000);
    EXPECT_EQ(run.controls.states, c.states) << c.what;
    // Any extra pass would mean the loop ran on while paused or after the control.
    EXPECT_EQ(run.Passes(), 10) << c.what;
  }
}

TEST(ServiceMonitorTest, TheWaitIsTheRestOfTheSecond) {
  struct Case {
    std::int64_t taken;
    std::uint32_t wait;
  };
  // Each pair is the milliseconds the pass took and the wait expected. A pass of a second or more,
  // or a negative reading, gets no wait. The last case expects 750 for a reading of a day and 250
  // ms.
  const Case cases[] = {{0, 1000},     {1, 999},        {300, 700},        {999, 1}, {1000, 0},
                        {59999, 0},    {-1, 0},         {-600000, 0},      {86400000 + 250, 750}};
  for (const Case& c : cases) EXPECT_EQ(RestOfSecond(c.taken), c.wait) << c.taken;
}

TEST(ServiceMonitorTest, AStopEndsTheWaitAtOnce) {
  // The stop arrives 250 ms into the wait after the fourth pass; the loop ends there, without
  // waiting out the rest of that second.
  MonitorRun run;
  // The action runs before pass 3, so the post lands in the wait after that pass, the fourth, and
  // arrives 250 ms into it.
  run.At(3, [&run] { run.controls.PostDuringNextWait(250, sys::scm::kControlStop); });
  run.Run(1000);
  // Three full seconds after passes 0-2, then 250 ms of the fourth wait.
  EXPECT_EQ(run.windows.clock.sleptMilliseconds, 3u * 1000 + 250);
  EXPECT_EQ(run.Passes(), 4);
  // No Running state is reported here because no control before the stop asked for one.
  EXPECT_EQ(run.controls.states, (std::vector<std::uint32_t>{sys::scm::kStopPending}));
}

TEST(ServiceMonitorTest, ADayOfPassesLeavesNoHandleAndNoHeapBlockBehind) {
  MonitorRun run;
  fake::FakeWindows& windows = run.windows;
  // Midnight start, with an installation type set so that each logon does real profile work for
  // the whole day.
  windows.clock.Set({2026, 12, 16, 0, 0, 0, 0});
  // With an installation type set, the profile application takes its configured path, not the bare
  // "wrong type" message of other tests.
  run.registry.SetString(kProfilesKey, kInstallationType, "Aula");
  std::uint32_t shell = 0;
  int logons = 0;
  int orders = 0;
  std::uint64_t passes = 0;
  long blocksAtOneHour = 0;
  long blocksAtEnd = 0;
  int handlesAtOneHour = -1;
  int handlesAtEnd = -1;
  // Nothing in here keeps anything: the fake's records of calls and events, which would grow
  // all day, are looked at and emptied every second.
  windows.clock.onSleep = [&] {
    // Logons are counted by the prefix of their event text, for any user name.
    for (const std::string& text : windows.eventLog.Texts()) {
      logons += text.rfind("Servicio Noctara QLM: Inicio de Sesión de ", 0) == 0 ? 1 : 0;
      orders += text == kOrder ? 1 : 0;
    }
    // Emptying the fake's records each second keeps them from growing, so only the service's own
    // allocations move liveBlocks.
    windows.eventLog.events.clear();
    for (const std::string& call : windows.kernel.calls) passes += call == "CreateToolhelp32Snapshot" ? 1 : 0;
    windows.kernel.calls.clear();
    // The switch runs after the wait numbered sleeps, that is before the pass of that second.
    // Shells start and end at those seconds, and the run is stopped at 24 h.
    switch (windows.clock.sleeps) {
      case kHour:
        // The one-hour reading is the baseline, taken after start-up and the first order, so later
        // growth would come from the repeated passes.
        blocksAtOneHour = liveBlocks;
        handlesAtOneHour = windows.OpenHandles();
        break;
      case 8 * kHour: shell = windows.processes.Start("explorer.exe", kAnaSid); break;
      case 14 * kHour: windows.processes.End(shell); break;
      case 15 * kHour: shell = windows.processes.Start("explorer.exe", kLuisSid); break;
      case 20 * kHour: windows.processes.End(shell); break;
      case 24 * kHour:
        blocksAtEnd = liveBlocks;
        handlesAtEnd = windows.OpenHandles();
        // Posted from inside the hook, so the stop is waiting when the service next looks at the
        // queue.
        run.controls.Post(sys::scm::kControlStop);
        break;
      default: break;
    }
  };
  run.service.ServiceStart();
  const auto begun = std::chrono::steady_clock::now();
  run.service.ServiceExecute();
  const auto took = std::chrono::steady_clock::now() - begun;

  // One pass a simulated second, each followed by one wait on the fake clock for the rest of its
  // second: the whole day went by on that clock, none of it in real waiting.
  EXPECT_EQ(passes, 24 * kHour);
  // One wait per simulated second, all of them full seconds on the fake clock.
  EXPECT_EQ(windows.clock.sleeps, 24 * kHour);
  EXPECT_EQ(windows.clock.sleptMilliseconds, 24 * kHour * 1000);
  EXPECT_EQ(logons, 2);
  // Only the order at 00:15 counts. After it, the later idle stretches (14-15 h, from 20 h) bring
  // no second order, as in the single-order cases above.
  EXPECT_EQ(orders, 1);
  EXPECT_EQ(handlesAtOneHour, 0);
  EXPECT_EQ(handlesAtEnd, 0);
  EXPECT_EQ(blocksAtEnd, blocksAtOneHour) << "heap blocks left behind by a day of passes";
  // Real time for the whole day is printed, not asserted, since it depends on the machine.
  std::printf("a simulated day of the service: %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}


void RemoveValue(fake::FakeRegistry& registry, const std::string& path, const std::string& name) {
  sys::Handle key = sys::kNoHandle;
  // Opened with all access under the local machine root and closed after, so RemoveValue itself
  // leaves no open handle for the handle checks.
  ASSERT_EQ(registry.OpenKey(sys::RegRoot::LocalMachine, path, sys::keyaccess::kAllAccess, &key), sys::error::kSuccess);
  EXPECT_EQ(registry.DeleteValue(key, name), sys::error::kSuccess);
  registry.CloseKey(key);
}

// The settings event of a reread of MonitorRun's configuration, with these idle minutes.
std::string SettingsWith(int idleMinutes) {
  // Matches MonitorRun's defaults: automatic shutdown on, no notice, no trial, no excluded hours,
  // no energy report. Only the idle minutes vary.
  return "Servicio Noctara QLM: Configuración en uso: apagado automático sí, tras " + std::to_string(idleMinutes) +
         " minutos sin usuario, con un aviso de 0 minutos; modo de prueba no; horas sin apagado: ninguna; informe de "
         "ahorro no.";
}

const std::string kReread =
    "Servicio Noctara QLM: La configuración ha cambiado y se ha vuelto a cargar desde el Registro de Windows.";

// Every case enables start-up logging, so each reread is reported. The idle count is not reset by
// a reread, only measured against the new minutes.
TEST(ServiceSettingsChangeTest, APolicyAndItsRemovalTakeEffectAtTheNextPassAndTheIdleCountGoesOn) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::vector<std::string> timeline;
  };
  const Case cases[] = {
      {"a policy of 10 minutes five minutes after the start: the order comes 10 minutes after the start",
       [](MonitorRun& r) {
         // At 300 the limit drops to 10 minutes. The count started at 0 goes on, so the order
         // comes at 600.
         r.At(300, [&r] { r.registry.SetDword(kPolicyRootKey, "Apagado_TMax_no_login", 10); });
         r.Post(300, sys::scm::kControlParamChange);
       },
       {At(300, kReread), At(300, SettingsWith(10)), At(600, kCommand), At(600, kOrder)}},
      {"the policy taken back before its minutes are up: the service's own 15 minutes again",
       [](MonitorRun& r) {
         // A policy of 40 is present from the start. Its removal at 300 brings back the service's
         // own 15, so the order comes at 900.
         r.registry.SetDword(kPolicyRootKey, kIdleMinutes, 40);
         r.At(300, [&r] { RemoveValue(r.registry, kPolicyRootKey, kIdleMinutes); });
         r.Post(300, sys::scm::kControlParamChange);
       },
       {At(300, kReread), At(300, SettingsWith(15)), At(900, kCommand), At(900, kOrder)}},
      {"a value that cannot be read keeps the previous setting, said",
       [](MonitorRun& r) {
         // A binary value where a number belongs is not taken. The warning names the value and
         // keeps the previous 15.
         r.At(300, [&r] { r.registry.SetRaw(kRootKey, kIdleMinutes, sys::regtype::kBinary, {10, 0, 0, 0}); });
         r.Post(300, sys::scm::kControlParamChange);
       },
       {At(300, "Servicio Noctara QLM: El valor Apagado_TMax_no_login no está guardado con el tipo que le "
                "corresponde; se toma 15."),
        At(300, kReread), At(300, SettingsWith(15)), At(900, kCommand), At(900, kOrder)}},
      {"automatic shutdown switched on late: counted from the change, not from the start",
       [](MonitorRun& r) {
         r.registry.SetDword(kRootKey, kAutoShutdown, 0);
         // Automatic shutdown is off at the start and turned on at 1200. The count runs from the
         // change, so the order comes at 1200 + 900 = 2100.
         r.At(1200, [&r] { r.registry.SetDword(kPolicyRootKey, kAutoShutdown, 1); });
         r.Post(1200, sys::scm::kControlParamChange);
       },
       {At(1200, kReread), At(1200, SettingsWith(15)), At(2100, kCommand), At(2100, kOrder)}},
      {"after the one order a reread gives no second one",
       [](MonitorRun& r) {
         // The order was given at 900. A shorter limit at 1000 is reported but brings no second
         // order.
         r.At(1000, [&r] { r.registry.SetDword(kPolicyRootKey, kIdleMinutes, 5); });
         r.Post(1000, sys::scm::kControlParamChange);
       },
       {At(900, kCommand), At(900, kOrder), At(1000, kReread), At(1000, SettingsWith(5))}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    // Start-up logging must be on for the reread events. The quiet test below shows the silent
    // case.
    run.registry.SetDword(kRootKey, kLogStart, 1);
    c.arrange(run);
    EXPECT_EQ(run.Run(kHour), c.timeline) << c.what;
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

TEST(ServiceSettingsChangeTest, RereadingIsSilentWithoutLogInicioAndAServiceNowDisabledStops) {
  MonitorRun quiet;
  // Without start-up logging the reread writes nothing, yet 10 minutes apply, and the order comes
  // at 600.
  quiet.At(300, [&quiet] { quiet.registry.SetDword(kPolicyRootKey, kIdleMinutes, 10); });
  quiet.Post(300, sys::scm::kControlParamChange);
  EXPECT_EQ(quiet.Run(kHour), (std::vector<std::string>{At(600, kCommand), At(600, kOrder)}));

  MonitorRun disabled;
  // Disabling the service by policy ends the loop at the reread. The stop message is the only
  // event, and the last state reported is stop-pending.
  disabled.At(300, [&disabled] { disabled.registry.SetDword(kPolicyRootKey, kStartService, 0); });
  disabled.Post(300, sys::scm::kControlParamChange);
  EXPECT_EQ(disabled.Run(kHour),
            (std::vector<std::string>{At(300, "Windows ha iniciado el servicio, pero la propia configuración del "
                                              "programa de Noctara le exige detenerse.")}));
  // The stop scheduled at 3600 would give far more passes, so fewer than 310 shows the reread
  // ended the loop.
  EXPECT_LT(disabled.Passes(), 310) << "the loop ended at the reread";
  EXPECT_EQ(disabled.controls.states.back(), sys::scm::kStopPending);
}

// Here no control is posted. The settings watch alone must notice a change and post one, and only
// the watched keys' own values count.
TEST(ServiceSettingsChangeTest, AChangeOfTheValuesIsToldWithoutAControlAndSubkeysAreNotWatched) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::vector<std::string> timeline;
  };
  const Case cases[] = {
      {"the own idle minutes changed five minutes after the start",
       [](MonitorRun& r) { r.At(300, [&r] { r.registry.SetDword(kRootKey, kIdleMinutes, 10); }); },
       {At(300, kReread), At(300, SettingsWith(10)), At(600, kCommand), At(600, kOrder)}},
      {"Group Policy makes the policy keys with a value, then takes it back",
       [](MonitorRun& r) {
         // Creating the policy value at 300 and deleting it at 600 each cause a reread. The limit
         // goes to 40 and back to 15, so the order comes at 900.
         r.At(300, [&r] { r.registry.SetDword(kPolicyRootKey, kIdleMinutes, 40); });
         r.At(600, [&r] { RemoveValue(r.registry, kPolicyRootKey, kIdleMinutes); });
       },
       {At(300, kReread), At(300, SettingsWith(40)), At(600, kReread), At(600, SettingsWith(15)), At(900, kCommand),
        At(900, kOrder)}},
      {"a policy for the default profile, below keys Group Policy makes one by one",
       [](MonitorRun& r) {
         // Creating the policy root key alone triggers a reread. The default-profile value written
         // below it at 400 triggers another, so keys created one by one stay watched.
         r.At(300, [&r] { r.registry.CreateKeyPath(kPolicyRootKey); });
         r.At(400, [&r] { r.registry.SetDword(kPolicyDefaultProfileKey, "Monitor_AC", 20); });
       },
       {At(300, kReread), At(300, SettingsWith(15)), At(400, kReread), At(400, SettingsWith(15)), At(900, kCommand),
        At(900, kOrder)}},
      {"a user's record and the service's own record are no settings",
       [](MonitorRun& r) {
         // Writes under the users key and the savings key must not trigger a reread, and the order
         // comes as usual.
         r.At(300, [&r] { r.registry.SetDword(std::string(kUsersKey) + "\\ana", "Monitor_AC", 20); });
         r.At(400, [&r] { r.registry.SetDword(kSavingsKey, kMinutesOffTotal, 60); });
       },
       {At(900, kCommand), At(900, kOrder)}},
  };
  for (const Case& c : cases) {
    // Watching on, so the service is given the watch and its callback posts the changes.
    MonitorRun run(true);
    run.registry.SetDword(kRootKey, kLogStart, 1);
    // These keys exist before the run, as the program's own would.
    run.registry.CreateKeyPath(kDefaultProfileKey);
    run.registry.CreateKeyPath(kUsersKey);
    c.arrange(run);
    EXPECT_EQ(run.Run(kHour), c.timeline) << c.what;
    // The watch is ended before the handle count because it holds its own registry handles while
    // it runs.
    run.watch.End();
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

}  // namespace
}  // namespace noctara

namespace noctara {
namespace {

const std::string kNoticeOrder = "Comando: shutdown -s -f -t 300";
const std::string kAbortCommand = "Comando: shutdown -a";
// The start of each withdrawn event. The cases append the reason.
const std::string kWithdrawn = "Servicio Noctara QLM: Se ha anulado la orden de apagado pendiente porque ";

// A 5-minute notice from 900. The run ends at 1000 inside it, with the ending control of each
// case. The pending-order note must outlive the run only when the system's shutdown ends it.
TEST(ServiceOrderTest, AStopAPauseOrADisablingWithdrawsTheNoticeAndTheSystemsShutdownDoesNot) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::uint32_t endWith;
    std::vector<std::string> timeline;
    bool noteLeft;
  };
  const Case cases[] = {
      {"a stop in the notice", [](MonitorRun&) {}, sys::scm::kControlStop,
       {At(900, kNoticeOrder), At(900, kOrder), At(1000, kAbortCommand), At(1000, kWithdrawn + "el servicio se detiene.")},
       false},
      {"the system's own shutdown: Windows carries the order out", [](MonitorRun&) {}, sys::scm::kControlShutdown,
       {At(900, kNoticeOrder), At(900, kOrder)}, true},
      {"a pause in the notice, and the order again after the continue",
       [](MonitorRun& r) {
         // The pause at 950 withdraws the order. After the continue at 960 the idle time is
         // already over, so a new order comes at once.
         r.Post(950, sys::scm::kControlPause);
         r.Post(960, sys::scm::kControlContinue);
       },
       sys::scm::kControlShutdown,
       {At(900, kNoticeOrder), At(900, kOrder), At(950, kAbortCommand), At(950, kWithdrawn + "el servicio se ha pausado."),
        At(960, kNoticeOrder), At(960, kOrder)},
       true},
      {"a policy that disables the service in the notice",
       [](MonitorRun& r) {
         // The disabling policy and its change control are both set before pass 950. The
         // withdrawal comes before the stop message.
         r.At(950, [&r] {
           r.registry.SetDword(kPolicyRootKey, kStartService, 0);
           r.controls.Post(sys::scm::kControlParamChange);
         });
       },
       sys::scm::kControlStop,
       {At(900, kNoticeOrder), At(900, kOrder), At(950, kAbortCommand),
        At(950, kWithdrawn + "el servicio se ha desactivado."),
        At(950, "Windows ha iniciado el servicio, pero la propia configuración del programa de Noctara le exige "
                "detenerse.")},
       false},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    run.registry.SetDword(kRootKey, kShutdownDelay, 5);
    c.arrange(run);
    // endWith is the control that reaches the queue at 1000. Cases that stop there also expect
    // that stop's effects at 1000.
    EXPECT_EQ(run.Run(1000, c.endWith), c.timeline) << c.what;
    // kPendingOrderKey is the note of a given order that is not yet withdrawn or carried out.
    EXPECT_EQ(run.registry.KeyExists(kPendingOrderKey), c.noteLeft) << c.what;
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

// The first process gives the order at 900 and is ended at 1000 by the system-shutdown control,
// which leaves the note. A second process on the same fake then starts from that note.
TEST(ServiceOrderTest, AServiceStartedAgainKeepsWatchingTheNoticeItsPredecessorGave) {
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> between;  // after the first process ended
    std::vector<std::string> second;           // the second process's events
  };
  const Case cases[] = {
      {"a logon in the rest of the notice withdraws it", [](MonitorRun&) {},
       {At(1100, kAbortCommand), At(1100, kAborted), At(1100, kLogonOfAna), At(1100, kApplied)}},
      {"started again disabled: it withdraws the order",
       [](MonitorRun& r) { r.registry.SetDword(kRootKey, kStartService, 0); },
       {At(1000, kAbortCommand), At(1000, kWithdrawn + "el servicio se ha desactivado.")}},
      {"Windows restarted in between: nothing is left to watch",
       [](MonitorRun& r) { r.registry.DropVolatileKeys(); }, {At(1100, kLogonOfAna), At(1100, kApplied)}},
      {"a note that is no order's (of another type) is dropped",
       [](MonitorRun& r) { r.registry.SetString(kPendingOrderKey, kNoticeEndTick, "mañana"); },
       {At(1100, kLogonOfAna), At(1100, kApplied)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    run.registry.SetDword(kRootKey, kShutdownDelay, 5);
    run.registry.SetDword(kRootKey, kAutoShutdown, 0);
    // The first process gives the order as one would, and ends without a word (a crash).
    run.registry.SetDword(kRootKey, kAutoShutdown, 1);
    // The system-shutdown control ends the first run without withdrawing, so the note survives for
    // the second process.
    const std::vector<std::string> first = run.Run(1000, sys::scm::kControlShutdown);
    ASSERT_EQ(first, (std::vector<std::string>{At(900, kNoticeOrder), At(900, kOrder)})) << c.what;
    c.between(run);
    run.LogOn(1100, kAnaSid);
    // RunAgain returns both runs' events, so the first run's entries are sliced off before
    // comparing.
    std::vector<std::string> both = run.RunAgain(1300);
    EXPECT_EQ(std::vector<std::string>(both.begin() + static_cast<std::ptrdiff_t>(first.size()), both.end()), c.second)
        << c.what;
    // Every case ends with the note gone, either withdrawn, dropped or never there.
    EXPECT_FALSE(run.registry.KeyExists(kPendingOrderKey)) << c.what;
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

TEST(ServiceOrderTest, AWakeInTheNoticeWithdrawsTheOrderEvenWhenWindowsHadNoneLeft) {
  // The abort is tried with exit code 0 and with 1116. Both cases end the same way, with no error
  // event.
  for (const std::uint32_t abortExit : {0u, 1116u}) {
    MonitorRun run;
    run.registry.SetDword(kRootKey, kShutdownDelay, 5);
    // At 950, inside the notice, the machine sleeps for two hours. On waking the order is
    // withdrawn.
    run.At(950, [&run, abortExit] {
      run.windows.sessions.programs[kShutdownExe].exitCode = abortExit;
      run.windows.clock.Suspend(2 * 3600 * 1000);
    });
    // Reset for 951 so the later order at 1850 (950 + 900) runs with a normal exit.
    run.At(951, [&run] { run.windows.sessions.programs[kShutdownExe].exitCode = 0; });
    EXPECT_EQ(run.Run(3000), (std::vector<std::string>{At(900, kNoticeOrder), At(900, kOrder), At(950, kAbortCommand),
                                                        At(950, kWithdrawn + "el ordenador ha salido de la suspensión."),
                                                        At(1850, kNoticeOrder), At(1850, kOrder)}))
        << "abort's exit code " << abortExit;
    EXPECT_TRUE(run.windows.eventLog.Texts(sys::eventtype::kError).empty());
  }
}

TEST(ServiceOrderTest, APcThatIsWorkingIsLeftOnAndTheOrderComesWhenItStops) {
  const std::string busy = "Servicio Noctara QLM: No se apaga el ordenador: ";
  // Reported once when a reason has kept the machine on for more than 4 hours.
  const std::string tooLong = "Servicio Noctara QLM: El ordenador lleva más de 4 horas sin apagarse: ";
  struct Case {
    const char* what;
    std::function<void(MonitorRun&)> arrange;
    std::uint64_t stopAt;
    std::vector<std::string> timeline;
  };
  const Case cases[] = {
      {"Windows Installer installing until 20 minutes",
       [](MonitorRun& r) {
         // The installer's named mutex belongs to another process. Its presence holds the order
         // from 900 until it is cleared at 1200.
         r.windows.processes.mutexesOfOthers.insert("Global\\_MSIExecute");
         r.At(1200, [&r] { r.windows.processes.mutexesOfOthers.clear(); });
       },
       kHour, {At(900, busy + "Windows Installer está instalando."), At(1200, kCommand), At(1200, kOrder)}},
      {"Windows Update installing",
       [](MonitorRun& r) {
         r.windows.updateAgent.installerBusy = true;
         r.At(1000, [&r] { r.windows.updateAgent.installerBusy = false; });
       },
       kHour,
       {At(900, busy + "Windows Update está instalando actualizaciones."), At(1000, kCommand), At(1000, kOrder)}},
      {"a program asked the system to stay on",
       [](MonitorRun& r) {
         // A system-required execution state holds the order. Switching to user-present alone lets
         // it come at 1000.
         r.windows.machine.executionState = sys::executionstate::kSystemRequired;
         r.At(1000, [&r] { r.windows.machine.executionState = sys::executionstate::kUserPresent; });
       },
       kHour,
       {At(900, busy + "un programa ha pedido que el sistema siga encendido."), At(1000, kCommand), At(1000, kOrder)}},
      {"a program the school named runs for five hours: said, then warned of once",
       [](MonitorRun& r) {
         r.registry.SetString(kRootKey, kExcludedPrograms, "copia.exe; Render.exe");
         // The excluded name is written in lower case and the process in upper case. The match
         // ignores case, so the copy holds the order.
         const std::uint32_t copy = r.windows.processes.Start("COPIA.EXE");
         // The copy ends at 900 + 5 h, so the more-than-4-hours warning comes at 900 + 4 h + 1,
         // and the order comes when the copy ends.
         r.At(900 + 5 * kHour, [&r, copy] { r.windows.processes.End(copy); });
       },
       6 * kHour,
       {At(900, busy + "se está ejecutando copia.exe."), At(900 + 4 * kHour + 1, tooLong + "se está ejecutando copia.exe."),
        At(900 + 5 * kHour, kCommand), At(900 + 5 * kHour, kOrder)}},
      {"trial mode says the reasons the same way",
       [](MonitorRun& r) {
         r.registry.SetDword(kRootKey, kTrialMode, 1);
         // Trial mode checks the same reasons, so the trial event is held until 1200 as a real
         // order would be.
         r.windows.processes.mutexesOfOthers.insert("Global\\_MSIExecute");
         r.At(1200, [&r] { r.windows.processes.mutexesOfOthers.clear(); });
       },
       kHour, {At(900, busy + "Windows Installer está instalando."), At(1200, kTrial)}},
      {"an installation that starts during the notice withdraws it",
       [](MonitorRun& r) {
         r.registry.SetDword(kRootKey, kShutdownDelay, 5);
         // The installation starting at 1000 inside the 5-minute notice withdraws it. When it ends
         // at 1100 a new order follows at once.
         r.At(1000, [&r] { r.windows.processes.mutexesOfOthers.insert("Global\\_MSIExecute"); });
         r.At(1100, [&r] { r.windows.processes.mutexesOfOthers.clear(); });
       },
       kHour,
       {At(900, kNoticeOrder), At(900, kOrder), At(1000, busy + "Windows Installer está instalando."),
        At(1000, kAbortCommand), At(1100, kNoticeOrder), At(1100, kOrder)}},
  };
  for (const Case& c : cases) {
    MonitorRun run;
    c.arrange(run);
    // Ending with the system's shutdown avoids a stop-time withdrawal, so only the case's own
    // events appear.
    EXPECT_EQ(run.Run(c.stopAt, sys::scm::kControlShutdown), c.timeline) << c.what;
    EXPECT_EQ(run.windows.OpenHandles(), 0) << c.what;
  }
}

TEST(ServiceOrderTest, AnUpdateAgentThatCannotBeAskedIsSaidOnceAndTheOrderStillComes) {
  MonitorRun run;
  run.windows.updateAgent.result = 0x80040154;  // REGDB_E_CLASSNOTREG
  // Ana's logon is after the order at 900, so it only applies the profile. The unknown update
  // status is said once, and the order is not held by it.
  run.LogOn(1000, kAnaSid);
  run.LogOff(1100, kAnaSid);
  const std::string unknown =
      "Servicio Noctara QLM: No se puede saber si Windows Update está instalando; se sigue sin esa comprobación.";
  EXPECT_EQ(run.Run(2500), (std::vector<std::string>{At(900, unknown), At(900, kCommand), At(900, kOrder),
                                                      At(1000, kLogonOfAna), At(1000, kApplied)}));
}

// Ana is logged on from second 0 to the end, so the idle time is never up, and none of the busy
// checks may be called.
TEST(ServiceOrderTest, TheBusyChecksCostNothingBeforeTheIdleTimeIsUp) {
  MonitorRun run;
  run.LogOn(0, kAnaSid);
  run.Run(kHour);
  for (const std::string& made : run.windows.kernel.calls) {
    for (const char* call : {"OpenMutex", "CallNtPowerInformation", "IUpdateInstaller"}) {
      // rfind at position 0 is a prefix test, so any recorded call name starting with one of these
      // counts.
      EXPECT_NE(made.rfind(call, 0), 0u) << "asked with a user there: " << made;
    }
  }
}

// A 30-minute notice with the system's own shutdown program is cut to 10 minutes before version
// 6.1. A program given by path is passed the full 1800 s.
TEST(ServiceOrderTest, WindowsOwnShutdownBeforeWindows7TakesAtMostTenMinutesOfNotice) {
  const std::string limited =
      "Servicio Noctara QLM: Apagado_Tiempo_Espera es de 30 minutos, pero esta versión de Windows admite como mucho "
      "10; se usan 10 minutos.";
  struct Case {
    const char* what;
    std::uint32_t major, minor;  // of the Windows release
    std::string command;
    std::string arguments;
    bool warned;
  };
  const Case cases[] = {
      {"XP", 5, 1, "shutdown", "-s -f -t 600", true},
      {"Vista", 6, 0, "shutdown.exe", "-s -f -t 600", true},
      {"7", 6, 1, "shutdown", "-s -f -t 1800", false},
      {"XP, a program of the technician's own", 5, 1,
       "C:\\Herramientas\\apagar.exe", "-s -f -t 1800", false},
  };
  for (const Case& c : cases) {
    MonitorRun run(true);
    run.windows.machine.version.major = c.major;
    run.windows.machine.version.minor = c.minor;
    // Registered so the case with the technician's own program can launch it.
    run.windows.sessions.programs["C:\\Herramientas\\apagar.exe"] = {};
    run.registry.SetDword(kRootKey, kShutdownDelay, 30);
    run.registry.SetString(kRootKey, kShutdownCommand, c.command);
    // A reread that finds the same notice says nothing more.
    run.At(10, [&run] { run.controls.Post(sys::scm::kControlParamChange); });
    // Run with the watch on. The reread at 10 finds the same notice, and the expected warning
    // count shows it is not reported a second time.
    const std::vector<std::string> timeline = run.Run(1000);
    EXPECT_EQ(timeline.at(0), At(900, "Comando: " + c.command + " " + c.arguments)) << c.what;
    const std::vector<std::string> warnings = run.windows.eventLog.Texts(sys::eventtype::kWarning);
    // The warning is expected exactly once where the cap applies, and never where it does not.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), limited), c.warned ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace noctara

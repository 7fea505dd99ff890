/*
 * Checks the service program end to end on a fake Windows: parsing its switches, installing and
 * removing the service, and running under the service manager. Each run goes through
 * RunServiceProgram with a fake control queue that shares the fake clock, so time passes only when
 * the program sleeps. ServiceLifecycleTest hooks each sleep to deliver control codes at chosen
 * passes. It then compares the reported statuses, logged events and number of sleeps with what
 * each control should cause. Message boxes, event texts and exit codes are checked as the user and
 * the system log would see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include "common/settings/RegistrySchema.h"
#include "service/CommandLine.h"
#include "service/ServiceProgram.h"
#include "tests/fake/FakeControlQueue.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

using namespace schema;
using Arguments = std::vector<std::string>;

// The last event of an orderly stop. Lifecycle tests check that the log ends with it.
const std::string kStopping = "Finalizando servicio de noctara de la QLM. Servicio detenido.";

// A switch is a dash or slash followed by the whole word, in any letter case. Bare words, longer
// words, a double dash or a lone sign set nothing.
TEST(ServiceCommandLineTest, SwitchesTakeADashOrSlashInAnyLetterCase) {
  struct Case {
    Arguments arguments;
    bool install, uninstall, silent;
  };
  const Case cases[] = {
      {{"/install", "/silent"}, true, false, true},
      {{"-INSTALL"}, true, false, false},
      {{"/Silent", "-UnInstall"}, false, true, true},
      {{"install", "silent"}, false, false, false},
      {{"/installer", "--install", "/", "-", ""}, false, false, false},
      {{}, false, false, false},
  };
  for (const Case& c : cases) {
    const ServiceCommandLine line = ParseServiceCommandLine(c.arguments);
    // Printed form of the arguments, to name the failing row.
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.install, c.install) << shown;
    EXPECT_EQ(line.uninstall, c.uninstall) << shown;
    EXPECT_EQ(line.silent, c.silent) << shown;
  }
}

class ServiceHostTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a handle was left open"; }

  int Run(const Arguments& arguments) { return RunServiceProgram(windows_.system, controls_, arguments); }

  fake::FakeWindows windows_;
  // Built on windows_'s clock, so windows_ must stay declared before it.
  fake::FakeControlQueue controls_{windows_.clock};
};

TEST_F(ServiceHostTest, InstallRegistersTheServiceWithEveryAttribute) {
  windows_.files.moduleFileName = "C:\\Windows\\system32\\vatigard.exe";
  // Silent install: exit code 0 and no message box.
  EXPECT_EQ(Run({"/install", "/silent"}), 0);
  const auto* service = windows_.services.Find("NoctaraQLM");
  ASSERT_NE(service, nullptr);
  const sys::ServiceConfig& config = service->config;
  EXPECT_EQ(config.serviceName, "NoctaraQLM");
  EXPECT_EQ(config.displayName, "NoctaraQLM");
  EXPECT_EQ(config.serviceType, sys::scm::kWin32OwnProcess);
  EXPECT_EQ(config.startType, sys::scm::kAutoStart);
  EXPECT_EQ(config.errorControl, sys::scm::kErrorNormal);
  // The path is the program's own module file name, left unquoted because it has no blanks.
  EXPECT_EQ(config.binaryPath, "C:\\Windows\\system32\\vatigard.exe");
  EXPECT_EQ(config.account, "") << "LocalSystem";
  EXPECT_EQ(config.loadOrderGroup, "");
  EXPECT_EQ(config.dependencies, "");
  EXPECT_TRUE(windows_.shell.boxes.empty());
}

TEST_F(ServiceHostTest, AProgramPathWithBlanksIsQuoted) {
  windows_.files.moduleFileName = "C:\\Program Files\\QLM\\vatigard.exe";
  EXPECT_EQ(Run({"/install", "/silent"}), 0);
  // A path with a blank is wrapped in double quotes so it is not split at the space.
  EXPECT_EQ(windows_.services.Find("NoctaraQLM")->config.binaryPath, "\"C:\\Program Files\\QLM\\vatigard.exe\"");
}

TEST_F(ServiceHostTest, RegistrationAndRemovalSayHowTheyWentUnlessSilent) {
  struct Case {
    const char* what;
    std::function<void(fake::FakeWindows&)> arrange;
    Arguments arguments;
    int exitCode;
    std::vector<std::string> boxes;
    std::uint32_t boxType;
  };
  const std::uint32_t information = sys::mb::kOk | sys::mb::kIconInformation;
  const std::uint32_t error = sys::mb::kOk | sys::mb::kIconError;
  const auto installed = [](fake::FakeWindows& w) { w.services.Install("NoctaraQLM"); };
  const auto nothing = [](fake::FakeWindows&) {};
  // The manager refuses to open, so installing fails with the system's text for that refusal.
  const auto refused = [](fake::FakeWindows& w) { w.services.managerRefused = true; };
  // Each row gives the exit code and the boxes shown, all captioned Vatigard, with an information
  // icon on success and an error icon on failure. Silent rows keep the exit code but show no box,
  // and no row writes to the event log.
  const Case cases[] = {
      {"install", nothing, {"/install"}, 0, {"El servicio NoctaraQLM se ha instalado correctamente."}, information},
      {"install, already there", installed, {"/install"}, 1,
       {"No se ha podido instalar el servicio NoctaraQLM: Error de sistema 1073."}, error},
      {"install, no access to the SCM", refused, {"-install"}, 1,
       {"No se ha podido instalar el servicio NoctaraQLM: Error de sistema 5."}, error},
      {"install, already there, silent", installed, {"/install", "/silent"}, 1, {}, 0},
      {"uninstall", installed, {"/uninstall"}, 0, {"El servicio NoctaraQLM se ha desinstalado correctamente."},
       information},
      {"uninstall, not there", nothing, {"/uninstall"}, 1,
       {"No se ha podido desinstalar el servicio NoctaraQLM: Error de sistema 1060."}, error},
      {"uninstall, not there, silent", nothing, {"/uninstall", "-SILENT"}, 1, {}, 0},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    c.arrange(windows);
    // Each row gets its own fake and queue, so one row's registration cannot affect the next.
    fake::FakeControlQueue controls(windows.clock);
    EXPECT_EQ(RunServiceProgram(windows.system, controls, c.arguments), c.exitCode) << c.what;
    std::vector<std::string> texts;
    for (const auto& box : windows.shell.boxes) {
      texts.push_back(box.text);
      EXPECT_EQ(box.caption, "Vatigard") << c.what;
      EXPECT_EQ(box.type, c.boxType) << c.what;
    }
    EXPECT_EQ(texts, c.boxes) << c.what;
    EXPECT_EQ(windows.OpenHandles(), 0) << c.what;
    EXPECT_TRUE(windows.eventLog.events.empty()) << c.what;
  }
}

TEST_F(ServiceHostTest, UninstallDeletesTheRegistration) {
  windows_.services.Install("NoctaraQLM");
  EXPECT_EQ(Run({"/uninstall", "/silent"}), 0);
  EXPECT_EQ(windows_.services.Find("NoctaraQLM"), nullptr);
}

TEST_F(ServiceHostTest, StartedByHandItWritesTheSystemsMessageAndEnds) {
  // Not started by the service manager: dispatching fails, the system's text for that failure is
  // logged as the only event, an error, and the exit code is 1.
  windows_.serviceHost.startedByScm = false;
  EXPECT_EQ(Run({}), 1);
  // It still tried to dispatch under the service's name.
  EXPECT_EQ(windows_.serviceHost.dispatchedName, "NoctaraQLM");
  EXPECT_EQ(windows_.eventLog.Texts(sys::eventtype::kError), (std::vector<std::string>{"Error de sistema 1063."}));
  EXPECT_EQ(windows_.eventLog.events.size(), 1u);
}

class ServiceLifecycleTest : public ServiceHostTest {
 protected:
  // kStartService is set so the service enters its loop. ADisabledServiceStopsByItself shows it
  // stopping at once when the value is 0.
  ServiceLifecycleTest() {
    windows_.registry.SetDword(kRootKey, kStartService, 1);
    windows_.registry.SetDword(kRootKey, kLogStart, 1);
  }
  // The SCM sends a control code just before the pass of that second.
  void SendAt(std::uint64_t second, std::uint32_t control) { controls_at_[second] = control; }
  int RunUnderScm() {
    // Keyed on the clock's sleep count, so each pass's sleep is one second of the schedule. Each
    // control sent must be accepted by the handler.
    windows_.clock.onSleep = [this] {
      const auto it = controls_at_.find(windows_.clock.sleeps);
      if (it != controls_at_.end()) {
        EXPECT_TRUE(windows_.serviceHost.SendControl(it->second));
      }
    };
    return Run({});
  }

  // Maps a second of the schedule to the control code sent then, with at most one code per second.
  std::map<std::uint64_t, std::uint32_t> controls_at_;
};

TEST_F(ServiceLifecycleTest, StatusesFromStartThroughPauseAndContinueToStop) {
  SendAt(10, sys::scm::kControlPause);
  SendAt(20, sys::scm::kControlContinue);
  SendAt(30, sys::scm::kControlStop);
  // Pause at 10, continue at 20 and stop at 30, and the run ends with exit code 0.
  EXPECT_EQ(RunUnderScm(), 0);

  const std::uint32_t accepted = sys::scm::kAcceptStop | sys::scm::kAcceptPauseContinue | sys::scm::kAcceptShutdown |
                                 sys::scm::kAcceptParamChange | sys::scm::kAcceptPowerEvent;
  struct Expected {
    std::uint32_t state, accepted, checkPoint, waitHint;
  };
  // Pending states carry checkpoint 1 and a 5000 ms hint and accept no controls. Running and
  // paused accept the full set, with checkpoint and hint 0.
  const Expected expected[] = {
      {sys::scm::kStartPending, 0, 1, 5000}, {sys::scm::kRunning, accepted, 0, 0},
      {sys::scm::kPaused, accepted, 0, 0},   {sys::scm::kRunning, accepted, 0, 0},
      {sys::scm::kStopPending, 0, 1, 5000},  {sys::scm::kStopped, 0, 0, 0},
  };
  const auto& statuses = windows_.serviceHost.statuses;
  // Exactly six statuses, so no extra report slipped in between the transitions.
  ASSERT_EQ(statuses.size(), std::size(expected));
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    EXPECT_EQ(statuses[i].serviceType, sys::scm::kWin32OwnProcess) << i;
    EXPECT_EQ(statuses[i].currentState, expected[i].state) << i;
    EXPECT_EQ(statuses[i].controlsAccepted, expected[i].accepted) << i;
    EXPECT_EQ(statuses[i].checkPoint, expected[i].checkPoint) << i;
    EXPECT_EQ(statuses[i].waitHint, expected[i].waitHint) << i;
    EXPECT_EQ(statuses[i].win32ExitCode, 0u) << i;
  }
  // The control handler was registered under the service's name.
  EXPECT_EQ(windows_.serviceHost.handlerName, "NoctaraQLM");
  const auto texts = windows_.eventLog.Texts();
  EXPECT_EQ(texts.front(), "Iniciando el servicio de Noctara de la QLM ...");
  EXPECT_EQ(texts.back(), kStopping);
}

TEST_F(ServiceLifecycleTest, ADisabledServiceStopsByItself) {
  // With kStartService at 0, the service goes from running straight to stopped. There is no
  // stop-pending step and no sleep, and two warnings are logged.
  windows_.registry.SetDword(kRootKey, kStartService, 0);
  EXPECT_EQ(RunUnderScm(), 0);
  EXPECT_EQ(windows_.serviceHost.States(),
            (std::vector<std::uint32_t>{sys::scm::kStartPending, sys::scm::kRunning, sys::scm::kStopped}));
  EXPECT_EQ(windows_.eventLog.Texts(sys::eventtype::kWarning).size(), 2u);
  EXPECT_EQ(windows_.clock.sleeps, 0u);
}

TEST_F(ServiceLifecycleTest, ARecordThatCannotBeStoredIsAnErrorEventAndTheServiceGoesOn) {
  // A new office user whose record the registry refuses.
  windows_.registry.SetDword(kProfilesKey, kApplyProfiles, 1);
  windows_.registry.SetDword(kProfilesKey, kApplyAtLogon, 1);
  windows_.registry.SetString(kProfilesKey, kInstallationType, "Despacho");
  // Writes under ana's user key are refused, so storing her record fails as access denied.
  windows_.registry.Refuse(sys::RegRoot::LocalMachine, std::string(kUsersKey) + "\\ana",
                           fake::FakeRegistry::Refusal::ValueWrite);
  windows_.processes.AddAccount("S-1-5-21-7-7-7-1001", "ana");
  windows_.processes.Start("explorer.exe", "S-1-5-21-7-7-7-1001");
  SendAt(100, sys::scm::kControlStop);
  EXPECT_EQ(RunUnderScm(), 0);

  EXPECT_EQ(windows_.serviceHost.States(),
            (std::vector<std::uint32_t>{sys::scm::kStartPending, sys::scm::kRunning, sys::scm::kStopPending,
                                        sys::scm::kStopped}));
  // The failure becomes an error event, and the loop keeps running until the stop at second 100,
  // after 100 sleeps.
  EXPECT_EQ(windows_.eventLog.Texts(sys::eventtype::kError).back(),
            "Error en el servicio NoctaraQLM: Error de sistema 5.");
  EXPECT_EQ(windows_.eventLog.Texts().back(), kStopping) << "the loop went on until the stop";
  EXPECT_EQ(windows_.clock.sleeps, 100u);
}

TEST_F(ServiceLifecycleTest, AnErrorEscapingTheServiceLeavesItToTheScmsFailureActions) {
  struct Case {
    const char* what;
    std::uint32_t major, minor;
    std::vector<std::uint32_t> states;
    std::uint32_t win32ExitCode;
    std::optional<std::uint32_t> exitedWith;
  };
  // Version 6.1 reports stopped with kServiceSpecificError and service code 1. Version 5.1 ends
  // the process with 1 and never reports stopped.
  const Case cases[] = {
      {"Windows 7: stopped with the service's own exit code",
       6, 1,
       {sys::scm::kStartPending, sys::scm::kRunning, sys::scm::kStopped},
       sys::scm::kServiceSpecificError,
       std::nullopt},
      {"Windows XP: the process ends without reporting that it stopped",
       5, 1,
       {sys::scm::kStartPending, sys::scm::kRunning},
       0,
       1u},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    fake::FakeControlQueue controls{windows.clock};
    windows.machine.version.major = c.major;
    windows.machine.version.minor = c.minor;
    windows.registry.SetDword(kRootKey, kStartService, 1);
    // Every sleep throws, so the error escapes the service's loop on its first pass.
    windows.clock.onSleep = [] { throw std::runtime_error("sin memoria"); };
    // RunServiceProgram itself returns 0 in both rows. The process exit on 5.1 shows only in
    // exitedWith.
    EXPECT_EQ(RunServiceProgram(windows.system, controls, {}), 0) << c.what;
    EXPECT_EQ(windows.serviceHost.States(), c.states) << c.what;
    EXPECT_EQ(windows.serviceHost.statuses.back().win32ExitCode, c.win32ExitCode) << c.what;
    if (c.win32ExitCode != 0) {
      EXPECT_EQ(windows.serviceHost.statuses.back().serviceSpecificExitCode, 1u) << c.what;
    }
    EXPECT_EQ(windows.serviceHost.exitedWith, c.exitedWith) << c.what;
    // The exception's text ends up in a single error event.
    EXPECT_EQ(windows.eventLog.Texts(sys::eventtype::kError),
              std::vector<std::string>{"Error en el servicio NoctaraQLM: sin memoria."})
        << c.what;
  }
}

// Restarts come after 60000 ms, 60000 ms and then 600000 ms, and the count resets after 86400
// seconds, one day. The flag that applies these actions to a stop with an error is set only where
// the manager knows it. An unknown flag still lets the install succeed.
TEST_F(ServiceHostTest, InstallSetsRestartsOnFailure) {
  struct Case {
    const char* what;
    bool flagUnknown;
    bool flagSet;
  };
  const Case cases[] = {{"Vista and 7: the flag as well", false, true},
                        {"XP: no flag, the actions all the same", true, false}};
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    fake::FakeControlQueue controls{windows.clock};
    windows.services.failureActionsFlagUnknown = c.flagUnknown;
    EXPECT_EQ(RunServiceProgram(windows.system, controls, {"/install", "/silent"}), 0) << c.what;
    const auto* service = windows.services.Find("NoctaraQLM");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->failureActions.resetPeriodSeconds, 86400u) << c.what;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> actions;
    for (const auto& action : service->failureActions.actions) actions.emplace_back(action.type, action.delayMilliseconds);
    EXPECT_EQ(actions, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                           {sys::scm::kActionRestart, 60000}, {sys::scm::kActionRestart, 60000},
                           {sys::scm::kActionRestart, 600000}}))
        << c.what;
    EXPECT_EQ(service->failureActionsOnStopWithError, c.flagSet) << c.what;
    EXPECT_EQ(windows.OpenHandles(), 0) << c.what;
  }
}

TEST(ServicePowerEventTest, OnlyAWakeReachesTheLoopAndRestartsTheIdleCount) {
  struct Case {
    const char* what;
    std::uint32_t eventType;
    bool woken;
  };
  // A power event comes at the fifth sleep and a stop at the tenth. Only the two resume types log
  // the woken message, while the others leave no trace.
  const Case cases[] = {
      {"woken automatically", sys::power::kResumeAutomatic, true},
      {"woken by a person", sys::power::kResumeSuspend, true},
      {"about to sleep", 0x4, false},
      {"the power source changed", 0xA, false},
  };
  const std::string woken =
      "Servicio Noctara QLM: El ordenador ha salido de la suspensión. Los minutos sin usuario se cuentan de nuevo "
      "desde ahora.";
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    windows.registry.SetDword(kRootKey, kStartService, 1);
    windows.registry.SetDword(kRootKey, kLogStart, 1);
    windows.registry.SetDword(kRootKey, kAutoShutdown, 1);
    fake::FakeControlQueue controls(windows.clock);
    windows.clock.onSleep = [&] {
      if (windows.clock.sleeps == 5) {
        EXPECT_TRUE(windows.serviceHost.SendControl(sys::scm::kControlPowerEvent, c.eventType));
      }
      if (windows.clock.sleeps == 10) windows.serviceHost.SendControl(sys::scm::kControlStop);
    };
    EXPECT_EQ(RunServiceProgram(windows.system, controls, {}), 0) << c.what;
    const auto texts = windows.eventLog.Texts();
    // The message is counted, so a wake logged twice fails as surely as one not logged.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), woken), c.woken ? 1 : 0) << c.what;
    EXPECT_EQ(windows.serviceHost.States().back(), sys::scm::kStopped) << c.what;
  }
}

TEST_F(ServiceLifecycleTest, ASystemShutdownStopsTheServiceAndInterrogateOnlyReports) {
  // Interrogate at 5 only reports running again, which adds a second Running status. Shutdown at 8
  // then stops the service as a stop would, after eight sleeps.
  SendAt(5, sys::scm::kControlInterrogate);
  SendAt(8, sys::scm::kControlShutdown);
  EXPECT_EQ(RunUnderScm(), 0);
  EXPECT_EQ(windows_.serviceHost.States(),
            (std::vector<std::uint32_t>{sys::scm::kStartPending, sys::scm::kRunning, sys::scm::kRunning,
                                        sys::scm::kStopPending, sys::scm::kStopped}));
  EXPECT_EQ(windows_.clock.sleeps, 8u);
  EXPECT_EQ(windows_.eventLog.Texts().back(), kStopping);
}

}  // namespace
}  // namespace noctara

// The service control manager, the shell and the event log, identical over the fake and over
// Windows (and Wine): a service of the tests' own is created, started, stopped and deleted; a
// program is started and waited for; a folder tree is deleted.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/setup/ServiceControl.h"
#include "common/text/Text.h"
#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

namespace scm = sys::scm;

constexpr const char* kService = "NoctaraContract";
constexpr const char* kDisabledService = "NoctaraContractOff";

class ServicesContract : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = MakeEnvironment();
    manager_ = services().OpenSCManager("", scm::kManagerAllAccess);
    ASSERT_NE(manager_, sys::kNoHandle);
    RemoveService(kService);
    RemoveService(kDisabledService);
  }
  void TearDown() override {
    RemoveService(kService);
    RemoveService(kDisabledService);
    services().CloseServiceHandle(manager_);
  }
  sys::Services& services() { return env_->System().services; }
  sys::ErrorCode LastError() { return env_->System().machine.GetLastError(); }

  void Create(const std::string& name, std::uint32_t startType) {
    sys::ServiceConfig config;
    config.serviceName = name;
    config.displayName = name;
    config.serviceType = scm::kWin32OwnProcess;
    config.startType = startType;
    config.errorControl = scm::kErrorNormal;
    config.binaryPath = "\"" + env_->ServiceProgram() + "\"";
    const sys::Handle service = services().CreateService(manager_, config, scm::kServiceAllAccess);
    ASSERT_NE(service, sys::kNoHandle) << LastError();
    services().CloseServiceHandle(service);
  }
  // Stops the service when it runs and deletes it; nothing when it is missing.
  void RemoveService(const std::string& name) {
    StopServiceWait(env_->System(), "", name);
    const sys::Handle service = services().OpenService(manager_, name, scm::kServiceAllAccess);
    if (service == sys::kNoHandle) return;
    services().DeleteService(service);
    services().CloseServiceHandle(service);
  }
  // Opens the service, makes one request and keeps what it said.
  template <typename Request>
  bool Ask(const std::string& name, Request request, sys::ErrorCode* error) {
    const sys::Handle service = services().OpenService(manager_, name, scm::kServiceAllAccess);
    EXPECT_NE(service, sys::kNoHandle);
    const bool done = request(service);
    *error = done ? sys::error::kSuccess : LastError();
    services().CloseServiceHandle(service);
    return done;
  }

  std::unique_ptr<Environment> env_;
  sys::Handle manager_ = sys::kNoHandle;
};

TEST_F(ServicesContract, StartAndStopWaitThroughThePendingStates) {
  sys::System& system = env_->System();
  EXPECT_EQ(GetServiceState(system, "", kService), 0) << "not installed";
  EXPECT_FALSE(StartServiceWait(system, "", kService));
  Create(kService, scm::kDemandStart);
  EXPECT_EQ(GetServiceState(system, "", kService), static_cast<ServiceState>(scm::kStopped));

  ASSERT_TRUE(StartServiceWait(system, "", kService));
  EXPECT_EQ(GetServiceState(system, "", kService), static_cast<ServiceState>(scm::kRunning));
  sys::ErrorCode error = 0;
  EXPECT_FALSE(Ask(kService, [&](sys::Handle s) { return services().StartService(s); }, &error));
  EXPECT_EQ(error, sys::error::kServiceAlreadyRunning);
  EXPECT_FALSE(StartServiceWait(system, "", kService)) << "a start of a running service is refused";

  ASSERT_TRUE(StopServiceWait(system, "", kService));
  EXPECT_EQ(GetServiceState(system, "", kService), static_cast<ServiceState>(scm::kStopped));
}

TEST_F(ServicesContract, AStopRefusedForAStoppedServiceStillReportsItsStatus) {
  Create(kService, scm::kDemandStart);
  sys::ServiceStatus status;
  status.currentState = 99;
  sys::ErrorCode error = 0;
  EXPECT_FALSE(
      Ask(kService, [&](sys::Handle s) { return services().ControlService(s, scm::kControlStop, &status); }, &error));
  EXPECT_EQ(error, sys::error::kServiceNotActive);
  EXPECT_EQ(status.currentState, scm::kStopped);
  EXPECT_TRUE(StopServiceWait(env_->System(), "", kService)) << "the last state read is stopped";
}

TEST_F(ServicesContract, RestartsOnFailureAreAcceptedWithTheRightToStart) {
  Create(kService, scm::kDemandStart);
  sys::FailureActions actions;
  actions.resetPeriodSeconds = 86400;
  actions.actions = {{scm::kActionRestart, 60000}, {scm::kActionRestart, 600000}};
  sys::ErrorCode error = 0;
  EXPECT_TRUE(Ask(kService, [&](sys::Handle s) { return services().ChangeFailureActions(s, actions); }, &error))
      << error;
  if (env_->IsWine()) {
    GTEST_SKIP() << "Wine 8 takes restart actions without the right to start, keeps none, and refuses the flag "
                    "with ERROR_INVALID_LEVEL as XP does";
  }
  const sys::Handle service = services().OpenService(manager_, kService, scm::kChangeConfig);
  ASSERT_NE(service, sys::kNoHandle);
  EXPECT_FALSE(services().ChangeFailureActions(service, actions));
  EXPECT_EQ(LastError(), sys::error::kAccessDenied);
  const bool flagSet = services().ChangeFailureActionsFlag(service, true);
  EXPECT_TRUE(flagSet) << "Vista and 7 know the flag; error " << LastError();
  services().CloseServiceHandle(service);
}

TEST_F(ServicesContract, ADisabledServiceRefusesToStart) {
  Create(kDisabledService, scm::kDisabled);
  sys::ErrorCode error = 0;
  EXPECT_FALSE(Ask(kDisabledService, [&](sys::Handle s) { return services().StartService(s); }, &error));
  EXPECT_EQ(error, 1058u);  // ERROR_SERVICE_DISABLED
  EXPECT_FALSE(StartServiceWait(env_->System(), "", kDisabledService));
}

bool Running(sys::System& system, const std::string& program) {
  const std::string file = AsciiLower(program.substr(program.find_last_of('\\') + 1));
  sys::Processes& processes = system.processes;
  const sys::Handle snapshot = processes.CreateProcessSnapshot();
  bool found = false;
  sys::ProcessEntry entry;
  for (bool more = processes.FirstProcess(snapshot, &entry); more; more = processes.NextProcess(snapshot, &entry)) {
    found = found || AsciiLower(entry.exeFile) == file;
  }
  processes.CloseHandle(snapshot);
  return found;
}

sys::ShellExecuteRequest OpenWithoutUi(const std::string& file) {
  sys::ShellExecuteRequest request;
  request.mask = sys::seemask::kNoCloseProcess | sys::seemask::kNoAsync | sys::seemask::kFlagNoUi;
  request.verb = "open";
  request.file = file;
  request.show = sys::show::kHide;
  return request;
}

TEST(ShellContract, AStartedProgramHandsBackAHandleThatSignalsItsEnd) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  sys::Handle process = sys::kNoHandle;
  ASSERT_TRUE(system.shell.ShellExecuteEx(OpenWithoutUi(env->ProgramThatEndsSoon()), &process));
  ASSERT_NE(process, sys::kNoHandle);
  EXPECT_EQ(system.processes.WaitForSingleObject(process, 0), sys::wait::kTimeout) << "it runs a moment";
  std::uint32_t exitCode = 0;
  ASSERT_TRUE(system.processes.GetExitCodeProcess(process, &exitCode));
  EXPECT_EQ(exitCode, sys::kStillActive);
  int waits = 0;
  while (system.processes.WaitForSingleObject(process, 50) == sys::wait::kTimeout && waits < 200) ++waits;
  EXPECT_LT(waits, 200) << "it ended";
  ASSERT_TRUE(system.processes.GetExitCodeProcess(process, &exitCode));
  EXPECT_EQ(exitCode, 3u) << "the program's own exit code";
  EXPECT_TRUE(system.processes.CloseHandle(process));
  EXPECT_LE(env->OpenHandles(), 0);
}

TEST(ShellContract, AMissingProgramFailsWithFileNotFoundAndNoProcess) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  sys::Handle process = 1;
  EXPECT_FALSE(system.shell.ShellExecuteEx(OpenWithoutUi(env->ScratchFolder() + "\\no-existe.exe"), &process));
  EXPECT_EQ(system.machine.GetLastError(), sys::error::kFileNotFound);
  EXPECT_EQ(process, sys::kNoHandle);
}

TEST(ShellContract, RunAndWaitReturnsOnceTheProgramHasEndedWithItsExitCode) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  const ProgramOutcome outcome = RunAndWait(system, ProgramStyle{sys::show::kHide}, env->ProgramThatEndsSoon(), "");
  EXPECT_FALSE(Running(system, env->ProgramThatEndsSoon()));
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exitCode, 3u);
  EXPECT_TRUE(outcome.EndedWithError());
}

TEST(ShellContract, FolderDeletionTakesTheWholeTreeWithReadOnlyAndHiddenFiles) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  const std::string tree = env->ScratchFolder() + "\\arbol";
  const std::vector<std::uint8_t> bytes = {'x'};
  ASSERT_TRUE(system.files.CreateDirectory(tree));
  ASSERT_TRUE(system.files.CreateDirectory(tree + "\\sub"));
  ASSERT_TRUE(system.files.WriteFile(tree + "\\a.txt", bytes));
  ASSERT_TRUE(system.files.WriteFile(tree + "\\sub\\oculto.txt", bytes));
  ASSERT_TRUE(system.files.WriteFile(tree + "\\sub\\solo lectura.txt", bytes));
  env->MakeReadOnlyAndHidden(tree + "\\sub\\oculto.txt");
  env->MakeReadOnlyAndHidden(tree + "\\sub\\solo lectura.txt");

  EXPECT_TRUE(DeleteFolder(system, tree));
  sys::FileInfo info;
  EXPECT_FALSE(system.files.GetFileInfo(tree, &info));
  EXPECT_FALSE(DeleteFolder(system, tree)) << "a missing folder is not a success";
}

// The shell would read the NUL as the end of one folder and the start of another, and delete both.
TEST(ShellContract, ShellDeletionRefusesAPathHoldingANul) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  const std::string first = env->ScratchFolder() + "\\uno";
  const std::string second = env->ScratchFolder() + "\\dos";
  for (const std::string& folder : {first, second}) {
    ASSERT_TRUE(system.files.CreateDirectory(folder));
    ASSERT_TRUE(system.files.WriteFile(folder + "\\f.txt", {'x'}));
  }
  const std::string both = first + std::string(1, '\0') + second;
  EXPECT_EQ(system.shell.DeleteWithShell(both, sys::fof::kNoConfirmation | sys::fof::kFilesOnly),
            static_cast<int>(sys::error::kBadPathname));
  sys::FileInfo info;
  EXPECT_TRUE(system.files.GetFileInfo(first + "\\f.txt", &info));
  EXPECT_TRUE(system.files.GetFileInfo(second + "\\f.txt", &info));
  for (const std::string& folder : {first, second}) EXPECT_TRUE(DeleteFolder(system, folder));
}

TEST(EventLogContract, ASourceReportsAndIsDeregistered) {
  auto env = MakeEnvironment();
  sys::EventLog& log = env->System().eventLog;
  const sys::Handle source = log.RegisterEventSource("NoctaraContract");
  ASSERT_NE(source, sys::kNoHandle);
  EXPECT_TRUE(log.ReportEvent(source, sys::eventtype::kInformation, 0, 1, {"Prueba del registro de eventos."}));
  EXPECT_TRUE(log.ReportEvent(source, sys::eventtype::kError, 0, 1, {"Segunda línea\r\ncon acento."}));
  EXPECT_TRUE(log.DeregisterEventSource(source));
  EXPECT_LE(env->OpenHandles(), 0);
}

}  // namespace
}  // namespace noctara::contract

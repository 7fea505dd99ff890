/*
 * Checks the service-control and cleanup helpers against a fake Windows. The fake records every
 * call, scripts the statuses a service reports, counts the milliseconds slept and can refuse
 * access. Each test seeds the fake, runs one helper, and compares the result with the recorded
 * calls, sleeps, shell executions or what is left in the registry and file system. The fixture's
 * Calls takes the call log and clears it, so a test sees only what happened since its last look.
 * Teardown requires that no handle was left open.
 */
#include <gtest/gtest.h>

#include "common/setup/ServiceControl.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

using sys::ServiceStatus;
namespace scm = sys::scm;

// Style passed to RunAndWait and to the program registration calls. Its minimize flag is what the
// shell records as run.show.
const ProgramStyle kInstaller{sys::show::kMinimize};

// Builds one scripted status reply from the state, checkpoint and wait hint.
ServiceStatus Status(std::uint32_t state, std::uint32_t checkPoint, std::uint32_t waitHint) {
  ServiceStatus status;
  status.currentState = state;
  status.checkPoint = checkPoint;
  status.waitHint = waitHint;
  return status;
}

class ServiceControlTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a handle was left open"; }
  // The calls made since the last look, of the given prefixes.
  std::vector<std::string> Calls() {
    // Taken and then cleared, so two checks in one test never see each other's calls.
    std::vector<std::string> calls = windows_.kernel.calls;
    windows_.kernel.calls.clear();
    return calls;
  }
  fake::FakeWindows windows_;
  sys::System& system_ = windows_.system;
};

TEST_F(ServiceControlTest, StateQueryAsksForTheLeastAndReportsEveryFailureAsZero) {
  // No service installed: the service open fails, yet the manager handle is still closed, and the
  // result is 0.
  EXPECT_EQ(GetServiceState(system_, "", "NoctaraQLM"), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenSCManager '' 0x1", "OpenService NoctaraQLM 0x4",
                                               "CloseServiceHandle"}));
  windows_.services.Install("NoctaraQLM", scm::kRunning);
  // The state is returned as it stands, here kRunning as 4.
  EXPECT_EQ(GetServiceState(system_, "", "NoctaraQLM"), 4);
  EXPECT_TRUE(ServiceInstalled(system_));
  EXPECT_FALSE(ServiceAbsent(system_));

  windows_.services.deniedServiceAccess = scm::kQueryStatus;
  // Without query rights the state also reads 0, and ServiceAbsent takes that 0 as absent even
  // though the service is registered.
  EXPECT_EQ(GetServiceState(system_, "", "NoctaraQLM"), 0);
  EXPECT_TRUE(ServiceAbsent(system_));
  windows_.services.deniedServiceAccess = 0;
  windows_.services.managerRefused = true;
  // A manager that cannot be opened gives 0 as well.
  EXPECT_EQ(GetServiceState(system_, "", "NoctaraQLM"), 0);
}

TEST_F(ServiceControlTest, StartWaitsByTheServicesHintsUntilItRuns) {
  auto& service = windows_.services.Install("NoctaraQLM");
  service.startScript = {Status(scm::kStartPending, 1, 700), Status(scm::kStartPending, 2, 300),
                         Status(scm::kRunning, 0, 0)};
  EXPECT_TRUE(StartServiceWait(system_, "", "NoctaraQLM"));
  // Each wait lasts the hint of the status just read: 700 after the first pending reply, 300 after
  // the second, and none once running, 1000 in all.
  EXPECT_EQ(windows_.clock.sleptMilliseconds, 1000u);
  // Three queries answer the three scripted replies, and both handles are closed before returning.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenSCManager '' 0x1", "OpenService NoctaraQLM 0xF01FF",
                                               "StartService", "QueryServiceStatus", "QueryServiceStatus",
                                               "QueryServiceStatus", "CloseServiceHandle", "CloseServiceHandle"}));
}

TEST_F(ServiceControlTest, StartEndsEarlyAndStaysBounded) {
  struct Case {
    const char* label;
    std::uint32_t initialState;
    std::vector<ServiceStatus> script;
    // Upper bound on the total milliseconds slept in the case.
    std::uint64_t maxSleep;
    int queriesBeforeFailure = -1;
  };
  std::vector<ServiceStatus> forever;
  // 1999 pending replies, each with a larger checkpoint and a 5000 ms hint. Progress never stops,
  // so only an overall limit can end the wait.
  for (std::uint32_t i = 1; i < 2000; ++i) forever.push_back(Status(scm::kStartPending, i, 5000));
  // Every case must end in false. The bounds show the wait gives up after one 100 ms hint when the
  // checkpoint goes back or the service falls to stopped. It never passes 125000 ms however long
  // progress goes on, and it does not wait at all when the hint is 0.
  const Case cases[] = {
      {"already running: StartService fails", scm::kRunning, {}, 0},
      {"checkpoint goes back", scm::kStopped,
       {Status(scm::kStartPending, 3, 100), Status(scm::kStartPending, 1, 100)}, 100},
      {"falls back to stopped with checkpoint 0", scm::kStopped,
       {Status(scm::kStartPending, 0, 100), Status(scm::kStopped, 0, 0), Status(scm::kStopped, 0, 0)}, 100},
      {"pending for ever with a growing checkpoint", scm::kStopped, forever, 125000},
      {"pending for ever with no wait hint", scm::kStopped, {Status(scm::kStartPending, 0, 0)}, 0},
      {"status query fails during the wait", scm::kStopped,
       {Status(scm::kStartPending, 1, 100), Status(scm::kRunning, 0, 0)}, 100, 1},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    auto& service = windows.services.Install("NoctaraQLM", c.initialState);
    service.startScript = c.script;
    service.queriesBeforeFailure = c.queriesBeforeFailure;
    EXPECT_FALSE(StartServiceWait(windows.system, "", "NoctaraQLM")) << c.label;
    EXPECT_LE(windows.clock.sleptMilliseconds, c.maxSleep) << c.label;
    // Handles are closed on every failure path too.
    EXPECT_EQ(windows.OpenHandles(), 0) << c.label;
  }
  fake::FakeWindows absent;
  // A service that does not exist fails without leaving a handle.
  EXPECT_FALSE(StartServiceWait(absent.system, "", "NoctaraQLM"));
  EXPECT_EQ(absent.OpenHandles(), 0);
}

TEST_F(ServiceControlTest, StopAsksOnlyForStopAndQuery) {
  auto& service = windows_.services.Install("NoctaraQLM", scm::kRunning);
  service.stopScript = {Status(scm::kStopPending, 1, 500), Status(scm::kStopped, 0, 0)};
  EXPECT_TRUE(StopServiceWait(system_, "", "NoctaraQLM"));
  // The stop control is sent once, then the status is queried until it reads stopped: two queries
  // for two replies.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenSCManager '' 0x1", "OpenService NoctaraQLM 0x24",
                                               "ControlService 1", "QueryServiceStatus", "QueryServiceStatus",
                                               "CloseServiceHandle", "CloseServiceHandle"}));
}

TEST_F(ServiceControlTest, StopOfAStoppedServiceIsRefusedButReadsStopped) {
  windows_.services.Install("NoctaraQLM", scm::kStopped);
  // The stop control is refused with kServiceNotActive, but the call still counts as success
  // because the service is stopped. No query or wait follows.
  EXPECT_TRUE(StopServiceWait(system_, "", "NoctaraQLM"));
  EXPECT_EQ(windows_.kernel.lastError, sys::error::kServiceNotActive);
  EXPECT_EQ(windows_.clock.sleptMilliseconds, 0u);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenSCManager '' 0x1", "OpenService NoctaraQLM 0x24",
                                               "ControlService 1", "CloseServiceHandle", "CloseServiceHandle"}));
}

TEST_F(ServiceControlTest, StopOfAMissingServiceIsFalse) {
  EXPECT_FALSE(StopServiceWait(system_, "", "NoctaraQLM"));
  windows_.services.Install("NoctaraQLM", scm::kRunning);
  windows_.services.deniedServiceAccess = scm::kStop;
  // Installed, but with the stop right denied, the result is false just as for a missing service.
  EXPECT_FALSE(StopServiceWait(system_, "", "NoctaraQLM")) << "no right to stop it";
}

TEST_F(ServiceControlTest, RunAndWaitPumpsMessagesUntilTheProgramEnds) {
  windows_.shell.AddProgram("SetACL.exe", 3);
  RunAndWait(system_, kInstaller, "SetACL.exe", "-on x");
  ASSERT_EQ(windows_.shell.executions.size(), 1u);
  const auto& run = windows_.shell.executions[0];
  EXPECT_EQ(run.mask, 0x800540u) << "no process, no async, no UI, no zone check";
  // Owned by the active window and opened with the open verb, with the arguments as given and no
  // working directory.
  EXPECT_EQ(run.owner, windows_.shell.activeWindow);
  EXPECT_EQ(run.verb, "open");
  EXPECT_EQ(run.parameters, "-on x");
  EXPECT_EQ(run.directory, "");
  EXPECT_EQ(run.show, sys::show::kMinimize);
  // Three pumps, the count given to AddProgram for this program. The wait pumped until the program
  // ended and no further.
  EXPECT_EQ(windows_.shell.messagePumps, 3);
  EXPECT_TRUE(windows_.shell.boxes.empty());
}

TEST_F(ServiceControlTest, RunAndWaitGivesTheSystemTextWhenTheProgramCannotStartAndShowsNothing) {
  // A program that does not exist.
  const ProgramOutcome outcome = RunAndWait(system_, ProgramStyle{sys::show::kShowNormal}, "C:\\no\\existe.exe", "");
  EXPECT_FALSE(outcome.started);
  // It never started, so there is no exit code to judge and EndedWithError is false.
  EXPECT_FALSE(outcome.EndedWithError());
  // The failure holds the system's text for the error, and no box is shown and no message pumped.
  EXPECT_EQ(outcome.failure, "Error de sistema 2.");
  EXPECT_TRUE(windows_.shell.boxes.empty());
  EXPECT_EQ(windows_.shell.messagePumps, 0);
}

TEST_F(ServiceControlTest, ServiceProgramIsRunFromTheSystemFolder) {
  // The system directory ends in a backslash, yet the expected path has a single one between
  // folder and file name.
  windows_.machine.systemDirectory = "C:\\WINDOWS\\system32\\";
  windows_.shell.AddProgram("C:\\WINDOWS\\system32\\vatigard.exe");
  RegisterServiceProgram(system_, kInstaller);
  UnregisterServiceProgram(system_, kInstaller);  // not installed: the program is not run
  windows_.services.Install("NoctaraQLM", scm::kStopped);
  // Now installed, so unregistering runs the program with /uninstall /silent.
  UnregisterServiceProgram(system_, kInstaller);
  ASSERT_EQ(windows_.shell.executions.size(), 2u);
  EXPECT_EQ(windows_.shell.executions[0].file, "C:\\WINDOWS\\system32\\vatigard.exe");
  EXPECT_EQ(windows_.shell.executions[0].parameters, "/install /silent");
  EXPECT_EQ(windows_.shell.executions[1].file, "C:\\WINDOWS\\system32\\Vatigard.exe");
  EXPECT_EQ(windows_.shell.executions[1].parameters, "/uninstall /silent");
}

TEST_F(ServiceControlTest, CheckedStartSaysWhetherTheServiceRunsAndShowsNothing) {
  // No service: the result is false, and no message box is shown.
  EXPECT_FALSE(StartServiceChecked(system_)) << "no service";
  windows_.services.Install("NoctaraQLM", scm::kStopped);
  EXPECT_TRUE(StartServiceChecked(system_));
  // Starting a service that already runs still counts as success.
  EXPECT_TRUE(StartServiceChecked(system_)) << "an already running service is fine";
  EXPECT_TRUE(windows_.shell.boxes.empty());
}

TEST_F(ServiceControlTest, KeyTreeIsDeletedDepthFirst) {
  auto& registry = windows_.registry;
  registry.SetDword("\\SOFTWARE\\QLM\\Noctara", "iniciar_servicio", 1);
  registry.SetDword("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC", 10);
  registry.CreateKeyPath("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto");
  registry.CreateKeyPath("\\SOFTWARE\\QLM\\Otro");
  // Cleared so only the calls made by DeleteRegKey are examined.
  windows_.kernel.calls.clear();

  DeleteRegKey(system_, sys::RegRoot::LocalMachine, "\\SOFTWARE\\QLM", "Noctara");
  EXPECT_FALSE(registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
  EXPECT_TRUE(registry.KeyExists("\\SOFTWARE\\QLM\\Otro"));
  std::vector<std::string> deletions;
  for (const auto& call : windows_.kernel.calls) {
    // rfind at position 0 is a prefix test, keeping only the NtDeleteKey calls.
    if (call.rfind("NtDeleteKey", 0) == 0) deletions.push_back(call);
  }
  // Leaves go first: each subkey is deleted before its parent. ana goes before Usuarios, Usuarios
  // and Config_Defecto before Perfil_Energetico, and Noctara last.
  EXPECT_EQ(deletions, (std::vector<std::string>{
                           "NtDeleteKey \\software\\qlm\\noctara\\perfil_energetico\\usuarios\\ana",
                           "NtDeleteKey \\software\\qlm\\noctara\\perfil_energetico\\Usuarios",
                           "NtDeleteKey \\software\\qlm\\noctara\\perfil_energetico\\Config_Defecto",
                           "NtDeleteKey \\software\\qlm\\noctara\\Perfil_Energetico",
                           "NtDeleteKey \\software\\qlm\\Noctara",
                       }));

  windows_.kernel.calls.clear();
  DeleteRegKey(system_, sys::RegRoot::LocalMachine, "SOFTWARE\\NoExiste", "Noctara");
  // A parent that cannot be opened ends the deletion after that one open call.
  EXPECT_EQ(windows_.kernel.calls, std::vector<std::string>{"RegOpenKeyEx HKLM\\SOFTWARE\\NoExiste 0xF003F"});
}

TEST_F(ServiceControlTest, ValueAndFolderDeletion) {
  windows_.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "BorrarNoctaraQLM", "x");
  windows_.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "Otro", "y");
  // Matched regardless of letter case: BorrarNoctaraQLM is removed and Otro stays.
  DeleteRegValue(system_, sys::RegRoot::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                 "borrarnoctaraqlm");
  // A missing key is ignored, without an exception.
  DeleteRegValue(system_, sys::RegRoot::LocalMachine, "\\Software\\NoExiste", "x");
  EXPECT_EQ(windows_.registry.ValueNames("\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"),
            std::vector<std::string>{"Otro"});

  windows_.files.PutDirectory("C:\\Program Files\\QLM\\Noctara");
  windows_.files.PutFile("C:\\Program Files\\QLM\\Noctara\\desinstalar.exe", "MZ");
  windows_.files.PutFile("C:\\Program Files\\QLM\\Noctara\\sub\\x.txt", "x");
  windows_.files.PutFile("C:\\Program Files\\QLM\\otro.txt", "y");
  // Removes the folder with its subfolder and files, while the file beside it in QLM stays.
  EXPECT_TRUE(DeleteFolder(system_, "C:\\Program Files\\QLM\\Noctara"));
  EXPECT_EQ(windows_.shell.deletions.at(0).flags, 0x90u);
  EXPECT_FALSE(windows_.files.Exists("C:\\Program Files\\QLM\\Noctara\\sub\\x.txt"));
  EXPECT_TRUE(windows_.files.Exists("C:\\Program Files\\QLM\\otro.txt"));
  // Deleting it again reports false, since nothing is left there.
  EXPECT_FALSE(DeleteFolder(system_, "C:\\Program Files\\QLM\\Noctara"));
}

TEST_F(ServiceControlTest, FolderDeletionRefusesAPathThatIsNotAbsolute) {
  windows_.files.currentDirectory = "C:\\";
  windows_.files.PutFile("C:\\QLM\\Noctara\\keep.txt", "x");
  windows_.files.PutFile("C:\\Program Files\\Otro\\keep.txt", "x");
  // A NUL would make the shell's list of two folders out of one.
  for (const std::string& path :
       {std::string(), std::string("QLM\\Noctara"), std::string("\\QLM\\Noctara"), std::string("C:QLM\\Noctara"),
        std::string("%ProgramFiles%\\QLM"), std::string("C:\\Program Files\0\\QLM\\Noctara", 29),
        std::string("C:\\Program Files\\QLM\\Noctara\n"), std::string("C:\\Program\tFiles")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(DeleteFolder(system_, path));
  }
  // Otro's file survives, so the path with a NUL, kept whole by its length of 29, was not cut at
  // the NUL into C:\Program Files.
  EXPECT_TRUE(windows_.files.Exists("C:\\Program Files\\Otro\\keep.txt"));
  // Every path is refused before the shell is asked to delete anything.
  EXPECT_TRUE(windows_.shell.deletions.empty());
  EXPECT_TRUE(windows_.files.Exists("C:\\QLM\\Noctara\\keep.txt"));
}

}  // namespace
}  // namespace noctara

#include <gtest/gtest.h>

#include <functional>

#include "tests/fake/FakeWindows.h"
#include "service/BusyReasons.h"

namespace noctara {
namespace {

TEST(ExcludedProgramsTest, SplitOnSemicolonsTrimmedWithoutEmptyEntries) {
  struct Case {
    const char* text;
    std::vector<std::string> programs;
  };
  const Case cases[] = {
      {"copia.exe; render.exe;;", {"copia.exe", "render.exe"}},
      {"", {}},
      {";; ;\t;", {}},
      {"copia.exe", {"copia.exe"}},
      {"  copia.exe  ", {"copia.exe"}},
      {"\tcopia.exe\t;render.exe", {"copia.exe", "render.exe"}},
      {";copia.exe", {"copia.exe"}},
      {"mi programa.exe;otro.exe", {"mi programa.exe", "otro.exe"}},
      {"C:\\Programas\\Copia Segura\\copia.exe ; Render.EXE", {"C:\\Programas\\Copia Segura\\copia.exe", "Render.EXE"}},
      {"a;b;a", {"a", "b", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseExcludedPrograms(c.text), c.programs) << '"' << c.text << '"';
}

BusyReason Installer() { return {BusyKind::WindowsInstaller, ""}; }
BusyReason Update() { return {BusyKind::WindowsUpdate, ""}; }
BusyReason KeepAwake() { return {BusyKind::KeepAwake, ""}; }
BusyReason Excluded(const std::string& program) { return {BusyKind::ExcludedProgram, program}; }

constexpr std::uint32_t kContinuous = 0x80000000;  // ES_CONTINUOUS, as the state may carry it

struct Arrangement {
  const char* name;
  std::function<void(fake::FakeWindows&)> arrange;
  std::vector<std::string> excluded;
  std::vector<BusyReason> reasons;
  bool updateAgentUnavailable = false;
};

TEST(BusyReasonsTest, EachLookFindsItsReasonInOrderAndLeavesNoHandleOpen) {
  const std::string msi = kWindowsInstallerMutex;
  const Arrangement arrangements[] = {
      {"nothing at work", [](fake::FakeWindows&) {}, {"copia.exe"}, {}},
      {"an installation holds the installer's mutex",
       [&](fake::FakeWindows& w) { w.processes.mutexesOfOthers.insert(msi); }, {}, {Installer()}},
      {"the installer's mutex refuses us: it is there all the same",
       [&](fake::FakeWindows& w) { w.processes.mutexesRefusingAccess.insert(msi); }, {}, {Installer()}},
      {"mutex names differ by letter case",
       [](fake::FakeWindows& w) { w.processes.mutexesOfOthers.insert("Global\\_msiexecute"); }, {}, {}},
      {"the installer's mutex in this session's namespace only",
       [](fake::FakeWindows& w) { w.processes.mutexesOfOthers.insert("_MSIExecute"); }, {}, {}},
      {"Windows Update installs", [](fake::FakeWindows& w) { w.updateAgent.installerBusy = true; }, {}, {Update()}},
      {"no update agent", [](fake::FakeWindows& w) { w.updateAgent.result = sys::hresult::kClassNotRegistered; }, {},
       {}, true},
      {"the agent fails the call: its answer is not taken",
       [](fake::FakeWindows& w) {
         w.updateAgent.installerBusy = true;
         w.updateAgent.result = sys::hresult::kNotImplemented;
       },
       {},
       {},
       true},
      {"a backup keeps the system on",
       [](fake::FakeWindows& w) { w.machine.executionState = sys::executionstate::kSystemRequired | kContinuous; }, {},
       {KeepAwake()}},
      {"a media server asks for away mode",
       [](fake::FakeWindows& w) { w.machine.executionState = sys::executionstate::kAwayModeRequired | kContinuous; },
       {},
       {KeepAwake()}},
      {"a film keeps only the display on",
       [](fake::FakeWindows& w) {
         w.machine.executionState = sys::executionstate::kDisplayRequired | sys::executionstate::kUserPresent |
                                    kContinuous;
       },
       {},
       {}},
      {"the power manager cannot be asked", [](fake::FakeWindows& w) { w.machine.executionState.reset(); }, {}, {}},
      {"an excluded program runs, named in other capitals",
       [](fake::FakeWindows& w) {
         w.processes.Start("System");
         w.processes.Start("RENDER.EXE");
       },
       {"copia.exe", "render.exe"},
       {Excluded("render.exe")}},
      {"the snapshot gives a path, the setting a bare name",
       [](fake::FakeWindows& w) { w.processes.Start("C:\\Programas\\Copia\\Copia.Exe"); }, {"copia.exe"},
       {Excluded("copia.exe")}},
      {"the setting gives a path, the snapshot a bare name",
       [](fake::FakeWindows& w) { w.processes.Start("copia.exe"); }, {"C:\\Programas\\Copia\\COPIA.EXE"},
       {Excluded("C:\\Programas\\Copia\\COPIA.EXE")}},
      {"names that only look alike",
       [](fake::FakeWindows& w) {
         w.processes.Start("micopia.exe");
         w.processes.Start("copia.exe.bak");
         w.processes.Start("copia");
       },
       {"copia.exe", "render"},
       {}},
      {"two copies running and the name configured twice: one reason",
       [](fake::FakeWindows& w) {
         w.processes.Start("copia.exe");
         w.processes.Start("copia.exe");
       },
       {"copia.exe", "COPIA.exe"},
       {Excluded("copia.exe")}},
      {"excluded programs in the setting's order, not the snapshot's",
       [](fake::FakeWindows& w) {
         w.processes.Start("render.exe");
         w.processes.Start("copia.exe");
       },
       {"copia.exe", "render.exe"},
       {Excluded("copia.exe"), Excluded("render.exe")}},
      {"no snapshot: the other looks still count",
       [&](fake::FakeWindows& w) {
         w.processes.Start("copia.exe");
         w.processes.snapshotFails = true;
         w.processes.mutexesOfOthers.insert(msi);
       },
       {"copia.exe"},
       {Installer()}},
      {"everything at once, in the order of the looks",
       [&](fake::FakeWindows& w) {
         w.processes.Start("render.exe");
         w.processes.Start("copia.exe");
         w.machine.executionState = sys::executionstate::kSystemRequired;
         w.updateAgent.installerBusy = true;
         w.processes.mutexesOfOthers.insert(msi);
       },
       {"copia.exe", "render.exe"},
       {Installer(), Update(), KeepAwake(), Excluded("copia.exe"), Excluded("render.exe")}},
  };
  for (const Arrangement& a : arrangements) {
    fake::FakeWindows windows;
    a.arrange(windows);
    const BusyFindings findings = FindBusyReasons(windows.system, a.excluded);
    EXPECT_EQ(findings.reasons, a.reasons) << a.name;
    EXPECT_EQ(findings.Busy(), !a.reasons.empty()) << a.name;
    EXPECT_EQ(findings.updateAgentUnavailable, a.updateAgentUnavailable) << a.name;
    EXPECT_EQ(windows.OpenHandles(), 0) << a.name << ": a handle was left open";
  }
}

TEST(BusyReasonsTest, TheLooksAskForSynchronizeOnlyAndTakeNoSnapshotWithoutExcludedPrograms) {
  fake::FakeWindows windows;
  windows.processes.mutexesOfOthers.insert(kWindowsInstallerMutex);
  windows.processes.Start("copia.exe");
  FindBusyReasons(windows.system, {});
  const std::vector<std::string> looks = {"OpenMutex Global\\_MSIExecute 0x100000", "IUpdateInstaller::get_IsBusy",
                                          "CallNtPowerInformation SystemExecutionState"};
  EXPECT_EQ(windows.kernel.calls, looks);

  windows.kernel.calls.clear();
  FindBusyReasons(windows.system, {"copia.exe"});
  std::vector<std::string> withSnapshot = looks;
  withSnapshot.push_back("CreateToolhelp32Snapshot");
  EXPECT_EQ(windows.kernel.calls, withSnapshot);
  EXPECT_EQ(windows.OpenHandles(), 0);
}

}  // namespace
}  // namespace noctara

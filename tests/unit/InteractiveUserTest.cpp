/*
 * Tests the interactive-user lookup against a fake Windows whose kernel logs each call by name and
 * counts open handles. IsShellFileName is checked by a table of file names. GetInteractiveUser and
 * FindShellProcess are driven by starting fake processes with account SIDs and names. Each test
 * then checks the name or handle returned, the exact kernel calls made, and that teardown finds no
 * handle left open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/profile/InteractiveUser.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

const std::string kAnaSid = "S-1-5-21-7-7-7-1001";
const std::string kLuisSid = "S-1-5-21-7-7-7-1002";

// Only the part after the last backslash or drive colon must equal explorer.exe, in any letter
// case. Leading or trailing spaces, an extra suffix, a trailing slash, or another file as the last
// part all fail.
TEST(ShellFileNameTest, OnlyTheLastPartCountsInAnyLetterCase) {
  struct Case {
    const char* exeFile;
    bool shell;
  };
  const Case cases[] = {
      {"EXPLORER.EXE", true},          {"explorer.exe", true},          {"ExPlOrEr.ExE", true},
      {"C:\\Windows\\explorer.exe", true}, {"C:explorer.exe", true},   {"\\\\pc\\c$\\EXPLORER.EXE", true},
      {"xexplorer.exe", false},        {"explorer.exe ", false},        {" explorer.exe", false},
      {"explorer.exe.bak", false},     {"explorer", false},             {"", false},
      {"C:\\explorer.exe\\cmd.exe", false}, {"explorer.exe/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsShellFileName(c.exeFile), c.shell) << c.exeFile;
}

class InteractiveUserTest : public ::testing::Test {
 protected:
  // Every test's fake must end with zero open handles, so a snapshot, process or token handle left
  // behind by the code fails the test here.
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a handle was left open"; }

  // The account is registered first so the shell's SID can be looked up to a name. The returned
  // fake process id lets tests build the expected OpenProcess call text.
  std::uint32_t StartShell(const std::string& sid, const std::string& name, const std::string& exe = "explorer.exe") {
    windows_.processes.AddAccount(sid, name);
    return windows_.processes.Start(exe, sid);
  }
  // rfind at position 0 is a starts-with test, so the prefix "OpenProcess " with its trailing
  // space does not also count "OpenProcessToken" calls.
  int Calls(const std::string& prefix) const {
    const auto& calls = windows_.kernel.calls;
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
  }

  fake::FakeWindows windows_;
};

TEST_F(InteractiveUserTest, TheShellOwnersAccountNameAsWindowsGivesIt) {
  windows_.processes.Start("System");
  windows_.processes.Start("winlogon.exe", "S-1-5-18");
  const std::uint32_t shell = StartShell(kAnaSid, "Ana.García", "C:\\WINDOWS\\Explorer.EXE");

  EXPECT_EQ(GetInteractiveUser(windows_.system), "Ana.García");
  // The log pins the order: one snapshot, then only the shell opened with access 0x1F0FFF, then
  // its token opened with 0x8. The System and winlogon entries are never opened.
  EXPECT_EQ(windows_.kernel.calls,
            (std::vector<std::string>{"CreateToolhelp32Snapshot", "OpenProcess " + std::to_string(shell) + " 0x1F0FFF",
                                      "OpenProcessToken 0x8"}));
}

TEST_F(InteractiveUserTest, TheFirstShellOfTheSnapshotDecides) {
  StartShell(kAnaSid, "ana");
  StartShell(kLuisSid, "luis");
  EXPECT_EQ(GetInteractiveUser(windows_.system), "ana");

  // A first shell that cannot be opened hides a second one that could.
  windows_.processes.table.front().canOpen = false;
  EXPECT_EQ(GetInteractiveUser(windows_.system), kNobody);
  // Two lookups ran, and each opened only its snapshot's first shell: once with success and once
  // refused, so 2 OpenProcess calls in all.
  EXPECT_EQ(Calls("OpenProcess "), 2) << "only the first shell of each snapshot is opened";
}

TEST_F(InteractiveUserTest, EveryFailureOnTheWayIsNobody) {
  struct Case {
    const char* what;
    std::function<void(fake::FakeWindows&)> arrange;
    std::string expected;
  };
  const Case cases[] = {
      {"another shell than Explorer",
       [](fake::FakeWindows& w) {
         w.processes.EndAll("explorer.exe");
         w.processes.Start("litestep.exe", kAnaSid);
       },
       kNobody},
      {"no snapshot", [](fake::FakeWindows& w) { w.processes.snapshotFails = true; }, kNobody},
      {"shell cannot be opened", [](fake::FakeWindows& w) { w.processes.table.back().canOpen = false; }, kNobody},
      {"token cannot be read", [](fake::FakeWindows& w) { w.processes.table.back().tokenReadable = false; }, kNobody},
      {"account cannot be looked up", [](fake::FakeWindows& w) { w.processes.accounts[kAnaSid].lookupFails = true; },
       kNobody},
      {"account named like nobody", [](fake::FakeWindows& w) { w.processes.accounts[kAnaSid].name = "nadie"; },
       kNobody},
      {"account named like nobody in other letter case",
       [](fake::FakeWindows& w) { w.processes.accounts[kAnaSid].name = "Nadie"; }, "Nadie"},
  };
  // Each case builds its own fake with one readable Explorer owned by ana, so each arrange step
  // changes a single thing, and every failure path must still close all handles.
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    windows.processes.AddAccount(kAnaSid, "ana");
    windows.processes.Start("explorer.exe", kAnaSid);
    c.arrange(windows);
    EXPECT_EQ(GetInteractiveUser(windows.system), c.expected) << c.what;
    EXPECT_EQ(windows.OpenHandles(), 0) << c.what;
  }
}

TEST_F(InteractiveUserTest, FindShellProcessHandsTheCallerAnOpenHandle) {
  // With no shell running, the result is kNoHandle rather than an error.
  EXPECT_EQ(FindShellProcess(windows_.system), sys::kNoHandle);
  const std::uint32_t shell = StartShell(kAnaSid, "ana");
  const sys::Handle handle = FindShellProcess(windows_.system);
  ASSERT_TRUE(windows_.kernel.IsOpen(handle, fake::HandleKind::Process));
  // One handle remains because the snapshot was closed inside FindShellProcess. The process handle
  // belongs to the caller, so the test closes it itself before TearDown counts.
  EXPECT_EQ(windows_.OpenHandles(), 1) << "the snapshot is closed, the process handle is the caller's";
  EXPECT_EQ(Calls("OpenProcess " + std::to_string(shell)), 1);
  windows_.processes.CloseHandle(handle);
}

}  // namespace
}  // namespace noctara

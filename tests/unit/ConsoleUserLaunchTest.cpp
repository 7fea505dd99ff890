#include <gtest/gtest.h>

#include <algorithm>

#include "common/profile/ConsoleUserLaunch.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

const std::string kUserSid = "S-1-5-21-7-7-7-1001";
const std::string kCommand = "cmd.exe /c \"C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd\" 1 2 3 4 5 6 7 8";

class ConsoleUserLaunchTest : public ::testing::Test {
 protected:
  ConsoleUserLaunchTest() {
    windows_.sessions.consoleSession = 3;
    windows_.sessions.consoleUserSid = kUserSid;
  }
  bool Called(const std::string& call) const {
    const auto& calls = windows_.kernel.calls;
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  fake::FakeWindows windows_;
};

TEST_F(ConsoleUserLaunchTest, StartsHiddenOnTheUsersDesktopWithHisPrimaryTokenAndEnvironment) {
  EXPECT_TRUE(RunAsConsoleUser(windows_.system, kCommand));

  ASSERT_EQ(windows_.processes.duplications.size(), 1u);
  EXPECT_EQ(windows_.processes.duplications[0].access, 0xF00FFu);
  EXPECT_EQ(windows_.processes.duplications[0].level, sys::ImpersonationLevel::Identification);
  EXPECT_EQ(windows_.processes.duplications[0].type, sys::TokenType::Primary);

  ASSERT_EQ(windows_.sessions.started.size(), 1u);
  const auto& started = windows_.sessions.started[0];
  EXPECT_EQ(started.userSid, kUserSid);
  EXPECT_EQ(started.commandLine, kCommand);
  EXPECT_EQ(started.creationFlags, 0x408u);
  EXPECT_TRUE(started.hadEnvironment);
  EXPECT_EQ(started.startup.desktop, "winsta0\\default");
  EXPECT_TRUE(started.startup.useShowWindow);
  EXPECT_EQ(started.startup.showWindow, sys::show::kHide);

  EXPECT_TRUE(Called("WTSQueryUserToken 3")) << "the console's session";
  EXPECT_EQ(windows_.OpenHandles(), 0) << "tokens, block, process and thread handles all released";
}

TEST_F(ConsoleUserLaunchTest, EachFailureStartsNothingAndReleasesEverything) {
  struct Case {
    const char* name;
    void (*arrange)(fake::FakeWindows&);
    bool destroysBlock;
    bool triesToCreate;
  };
  const Case cases[] = {
      {"nobody at the console", [](fake::FakeWindows& w) { w.sessions.consoleUserSid.clear(); }, false, false},
      {"token not duplicated", [](fake::FakeWindows& w) { w.processes.duplicateFails = true; }, false, false},
      {"no environment block", [](fake::FakeWindows& w) { w.sessions.environmentFails = true; }, false, false},
      {"process not created", [](fake::FakeWindows& w) { w.sessions.createProcessFails = true; }, true, true},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    windows.sessions.consoleUserSid = kUserSid;
    c.arrange(windows);
    EXPECT_FALSE(RunAsConsoleUser(windows.system, kCommand)) << c.name;
    EXPECT_TRUE(windows.sessions.started.empty()) << c.name;
    EXPECT_EQ(windows.OpenHandles(), 0) << c.name;
    const auto& calls = windows.kernel.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DestroyEnvironmentBlock"), c.destroysBlock ? 1 : 0) << c.name;
    // Without the user's primary token a process would run as the service's own account.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CreateProcessAsUser " + kCommand), c.triesToCreate ? 1 : 0)
        << c.name;
  }
}

}  // namespace
}  // namespace noctara

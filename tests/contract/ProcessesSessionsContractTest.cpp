// Starting a program by its full path as this account and reading its exit code, the session
// list, and the tick count that never wraps, identical over the fake and over Windows.
#include <gtest/gtest.h>

#include <vector>

#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

sys::StartupOptions Hidden() {
  sys::StartupOptions startup;
  startup.useShowWindow = true;
  startup.showWindow = sys::show::kHide;
  return startup;
}

TEST(ProcessContract, AProgramStartedByItsPathEndsWithItsExitCode) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  const std::string program = env->ProgramThatEndsSoon();
  sys::CreatedProcess created;
  ASSERT_TRUE(system.sessions.CreateProcess(program, "\"" + program + "\"", 0, Hidden(), &created))
      << system.machine.GetLastError();
  ASSERT_NE(created.process, sys::kNoHandle);
  EXPECT_TRUE(system.processes.CloseHandle(created.thread));
  EXPECT_EQ(system.processes.WaitForSingleObject(created.process, 10000), sys::wait::kObject0);
  std::uint32_t exitCode = 0;
  EXPECT_TRUE(system.processes.GetExitCodeProcess(created.process, &exitCode));
  EXPECT_EQ(exitCode, 3u);
  EXPECT_TRUE(system.processes.CloseHandle(created.process));
  EXPECT_LE(env->OpenHandles(), 0);
}

TEST(ProcessContract, AMissingProgramFailsWithFileNotFoundAndNoProcess) {
  auto env = MakeEnvironment();
  sys::System& system = env->System();
  const std::string missing = env->ScratchFolder() + "\\no-existe.exe";
  sys::CreatedProcess created;
  EXPECT_FALSE(system.sessions.CreateProcess(missing, "\"" + missing + "\"", 0, Hidden(), &created));
  EXPECT_EQ(system.machine.GetLastError(), sys::error::kFileNotFound);
  EXPECT_EQ(created.process, sys::kNoHandle);
  EXPECT_EQ(created.thread, sys::kNoHandle);
}

TEST(SessionsContract, EverySessionListedAnswersWithItsUser) {
  auto env = MakeEnvironment();
  if (env->IsWine()) GTEST_SKIP() << "Wine lists no session, even with a desktop running";
  sys::System& system = env->System();
  std::vector<std::uint32_t> sessions;
  ASSERT_TRUE(system.sessions.EnumerateSessions(&sessions)) << system.machine.GetLastError();
  ASSERT_FALSE(sessions.empty());
  bool somebody = false;
  for (const std::uint32_t session : sessions) {
    std::string user;
    EXPECT_TRUE(system.sessions.QuerySessionUserName(session, &user)) << session;
    somebody = somebody || !user.empty();
  }
  EXPECT_TRUE(somebody) << "the tests run in a session with a user";
}

TEST(ClockContract, TheLongTickCountIsTheShortOneWithoutTheWrap) {
  auto env = MakeEnvironment();
  sys::Clock& clock = env->System().clock;
  const std::uint32_t shortCount = clock.GetTickCount();
  const std::uint64_t longCount = clock.GetTickCount64();
  EXPECT_GE(longCount, shortCount);
  EXPECT_LT(static_cast<std::uint32_t>(longCount) - shortCount, 1000u);
  clock.Sleep(120);
  EXPECT_GE(clock.GetTickCount64() - longCount, 100u);
}

}  // namespace
}  // namespace noctara::contract

#pragma once
// The console session, its user's token and environment, and processes started as that user.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/fake/FakeKernel.h"
#include "tests/fake/FakeProcesses.h"
#include "common/system/Sessions.h"

namespace noctara::fake {

class FakeSessions : public sys::Sessions {
 public:
  FakeSessions(FakeKernel& kernel, FakeProcesses& processes) : kernel_(kernel), processes_(processes) {}

  std::uint32_t consoleSession = 1;
  // SID of the user logged on at the console; empty: nobody, so there is no token to take.
  std::string consoleUserSid;
  bool environmentFails = false;
  bool createProcessFails = false;

  struct Started {
    std::string userSid;
    std::string commandLine;
    std::uint32_t creationFlags;
    bool hadEnvironment;
    sys::StartupOptions startup;
  };
  std::vector<Started> started;

  // Programs CreateProcess finds, by full path as passed: how each run ends. Any other path fails
  // with ERROR_FILE_NOT_FOUND.
  struct Program {
    std::uint32_t exitCode = 0;
    int waitsUntilExit = 0;  // bounded waits it outlasts
  };
  std::map<std::string, Program> programs;
  // When set, CreateProcess fails with this error whatever the path.
  std::optional<sys::ErrorCode> createProcessError;
  struct Launch {
    std::string applicationName;
    std::string commandLine;
    std::uint32_t creationFlags;
    sys::StartupOptions startup;
  };
  std::vector<Launch> launches;
  // Called for each process CreateProcess starts, before it returns.
  std::function<void(const Launch&)> onLaunch;

  // The session list, user name by session id (empty: nobody logged on there); nullopt when the
  // list cannot be had.
  std::optional<std::map<std::uint32_t, std::string>> sessionUsers = std::map<std::uint32_t, std::string>{};

  std::uint32_t GetActiveConsoleSessionId() override;
  bool QueryUserToken(std::uint32_t sessionId, sys::Handle* token) override;
  bool CreateEnvironmentBlock(sys::Handle token, bool inherit, sys::Handle* environment) override;
  bool DestroyEnvironmentBlock(sys::Handle environment) override;
  bool CreateProcessAsUser(sys::Handle token, const std::string& commandLine, std::uint32_t creationFlags,
                           sys::Handle environment, const sys::StartupOptions& startup,
                           sys::CreatedProcess* created) override;
  bool CreateProcess(const std::string& applicationName, const std::string& commandLine, std::uint32_t creationFlags,
                     const sys::StartupOptions& startup, sys::CreatedProcess* created) override;
  bool EnumerateSessions(std::vector<std::uint32_t>* sessionIds) override;
  bool QuerySessionUserName(std::uint32_t sessionId, std::string* userName) override;
  // This session's last input, on the 32-bit tick count.
  std::uint32_t lastInputTick = 0;
  bool GetLastInputTick(std::uint32_t* tick) override {
    *tick = lastInputTick;
    return true;
  }

 private:
  FakeKernel& kernel_;
  FakeProcesses& processes_;
};

}  // namespace noctara::fake

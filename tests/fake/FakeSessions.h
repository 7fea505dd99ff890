#pragma once
// The console session, its user's token and environment, and processes started as that user.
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

  std::uint32_t GetActiveConsoleSessionId() override;
  bool QueryUserToken(std::uint32_t sessionId, sys::Handle* token) override;
  bool CreateEnvironmentBlock(sys::Handle token, bool inherit, sys::Handle* environment) override;
  bool DestroyEnvironmentBlock(sys::Handle environment) override;
  bool CreateProcessAsUser(sys::Handle token, const std::string& commandLine, std::uint32_t creationFlags,
                           sys::Handle environment, const sys::StartupOptions& startup,
                           sys::CreatedProcess* created) override;

 private:
  FakeKernel& kernel_;
  FakeProcesses& processes_;
};

}  // namespace noctara::fake

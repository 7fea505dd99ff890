#pragma once
#include "common/system/Sessions.h"

namespace noctara::win32 {

class Win32Sessions : public sys::Sessions {
 public:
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
  bool GetLastInputTick(std::uint32_t* tick) override;
};

}  // namespace noctara::win32

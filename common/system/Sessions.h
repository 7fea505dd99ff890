#pragma once
// Terminal-services sessions, and starting a process as this account or as another user.
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

namespace creation {
constexpr std::uint32_t kDetachedProcess = 0x00000008;
constexpr std::uint32_t kUnicodeEnvironment = 0x00000400;
}  // namespace creation

namespace show {
constexpr int kHide = 0;
constexpr int kShowNormal = 1;
constexpr int kMinimize = 6;
}  // namespace show

// The parts of STARTUPINFO that can be set; everything else stays zero.
struct StartupOptions {
  std::string desktop;
  bool useShowWindow = false;  // STARTF_USESHOWWINDOW
  int showWindow = 0;
};

struct CreatedProcess {
  Handle process = kNoHandle;
  Handle thread = kNoHandle;
};

class Sessions {
 public:
  virtual ~Sessions() = default;
  virtual std::uint32_t GetActiveConsoleSessionId() = 0;
  virtual bool QueryUserToken(std::uint32_t sessionId, Handle* token) = 0;
  virtual bool CreateEnvironmentBlock(Handle token, bool inherit, Handle* environment) = 0;
  virtual bool DestroyEnvironmentBlock(Handle environment) = 0;
  // CreateProcessAsUser with no application name, no security attributes, no inherited handles
  // and no current folder.
  virtual bool CreateProcessAsUser(Handle token, const std::string& commandLine, std::uint32_t creationFlags,
                                   Handle environment, const StartupOptions& startup, CreatedProcess* created) = 0;
  // CreateProcess as the calling account with the program named by its full path (no search),
  // no inherited handles, the caller's environment and no current folder.
  virtual bool CreateProcess(const std::string& applicationName, const std::string& commandLine,
                             std::uint32_t creationFlags, const StartupOptions& startup, CreatedProcess* created) = 0;
  // WTSEnumerateSessions on this machine: the ids of its sessions, the listener ones included.
  // False when the list cannot be had (the terminal-services service not running).
  virtual bool EnumerateSessions(std::vector<std::uint32_t>* sessionIds) = 0;
  // WTSQuerySessionInformation(WTSUserName): empty for a session with nobody logged on.
  virtual bool QuerySessionUserName(std::uint32_t sessionId, std::string* userName) = 0;
  // GetLastInputInfo: the 32-bit tick count of this session's last keyboard or mouse input.
  virtual bool GetLastInputTick(std::uint32_t* tick) = 0;
};

}  // namespace noctara::sys

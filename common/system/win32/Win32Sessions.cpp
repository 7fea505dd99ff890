#include "common/system/win32/Win32Sessions.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/WideText.h"

namespace noctara::win32 {
namespace {

STARTUPINFOW StartupInfo(const sys::StartupOptions& startup, std::wstring* desktop) {
  *desktop = Wide(startup.desktop);
  STARTUPINFOW info{};
  info.cb = sizeof info;
  info.lpDesktop = desktop->empty() ? nullptr : &(*desktop)[0];
  if (startup.useShowWindow) {
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = static_cast<WORD>(startup.showWindow);
  }
  return info;
}

void Hand(bool ok, const PROCESS_INFORMATION& process, sys::CreatedProcess* created) {
  created->process = ok ? reinterpret_cast<sys::Handle>(process.hProcess) : sys::kNoHandle;
  created->thread = ok ? reinterpret_cast<sys::Handle>(process.hThread) : sys::kNoHandle;
}

}  // namespace

std::uint32_t Win32Sessions::GetActiveConsoleSessionId() { return WTSGetActiveConsoleSessionId(); }

bool Win32Sessions::QueryUserToken(std::uint32_t sessionId, sys::Handle* token) {
  HANDLE user = nullptr;
  const bool ok = WTSQueryUserToken(sessionId, &user) != FALSE;
  *token = ok ? reinterpret_cast<sys::Handle>(user) : sys::kNoHandle;
  return ok;
}

bool Win32Sessions::CreateEnvironmentBlock(sys::Handle token, bool inherit, sys::Handle* environment) {
  void* block = nullptr;
  const bool ok = ::CreateEnvironmentBlock(&block, reinterpret_cast<HANDLE>(token), inherit) != FALSE;
  *environment = ok ? reinterpret_cast<sys::Handle>(block) : sys::kNoHandle;
  return ok;
}

bool Win32Sessions::DestroyEnvironmentBlock(sys::Handle environment) {
  return ::DestroyEnvironmentBlock(reinterpret_cast<void*>(environment)) != FALSE;
}

bool Win32Sessions::CreateProcessAsUser(sys::Handle token, const std::string& commandLine, std::uint32_t creationFlags,
                                        sys::Handle environment, const sys::StartupOptions& startup,
                                        sys::CreatedProcess* created) {
  std::wstring command = Wide(commandLine);  // CreateProcess may write into it
  std::wstring desktop;
  STARTUPINFOW info = StartupInfo(startup, &desktop);
  PROCESS_INFORMATION process{};
  const bool ok =
      ::CreateProcessAsUserW(reinterpret_cast<HANDLE>(token), nullptr, &command[0], nullptr, nullptr, FALSE,
                             creationFlags, reinterpret_cast<void*>(environment), nullptr, &info, &process) != FALSE;
  Hand(ok, process, created);
  return ok;
}

bool Win32Sessions::CreateProcess(const std::string& applicationName, const std::string& commandLine,
                                  std::uint32_t creationFlags, const sys::StartupOptions& startup,
                                  sys::CreatedProcess* created) {
  const std::wstring application = Wide(applicationName);
  std::wstring command = Wide(commandLine);
  std::wstring desktop;
  STARTUPINFOW info = StartupInfo(startup, &desktop);
  PROCESS_INFORMATION process{};
  const bool ok = ::CreateProcessW(application.c_str(), &command[0], nullptr, nullptr, FALSE, creationFlags, nullptr,
                                   nullptr, &info, &process) != FALSE;
  Hand(ok, process, created);
  return ok;
}

bool Win32Sessions::EnumerateSessions(std::vector<std::uint32_t>* sessionIds) {
  sessionIds->clear();
  WTS_SESSION_INFOW* sessions = nullptr;
  DWORD count = 0;
  if (!WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &sessions, &count)) return false;
  for (DWORD i = 0; i < count; ++i) sessionIds->push_back(sessions[i].SessionId);
  WTSFreeMemory(sessions);
  return true;
}

bool Win32Sessions::QuerySessionUserName(std::uint32_t sessionId, std::string* userName) {
  userName->clear();
  wchar_t* name = nullptr;
  DWORD bytes = 0;
  if (!WTSQuerySessionInformationW(WTS_CURRENT_SERVER_HANDLE, sessionId, WTSUserName, &name, &bytes)) return false;
  *userName = Utf8(name, wcslen(name));
  WTSFreeMemory(name);
  return true;
}

bool Win32Sessions::GetLastInputTick(std::uint32_t* tick) {
  LASTINPUTINFO info{sizeof info, 0};
  if (!GetLastInputInfo(&info)) return false;
  *tick = info.dwTime;
  return true;
}

}  // namespace noctara::win32

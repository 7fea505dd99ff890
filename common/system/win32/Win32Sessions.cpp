#include "common/system/win32/Win32Sessions.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/WideText.h"

namespace noctara::win32 {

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
  std::wstring desktop = Wide(startup.desktop);
  STARTUPINFOW info{};
  info.cb = sizeof info;
  info.lpDesktop = desktop.empty() ? nullptr : &desktop[0];
  if (startup.useShowWindow) {
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = static_cast<WORD>(startup.showWindow);
  }
  PROCESS_INFORMATION process{};
  const bool ok =
      ::CreateProcessAsUserW(reinterpret_cast<HANDLE>(token), nullptr, &command[0], nullptr, nullptr, FALSE,
                             creationFlags, reinterpret_cast<void*>(environment), nullptr, &info, &process) != FALSE;
  created->process = ok ? reinterpret_cast<sys::Handle>(process.hProcess) : sys::kNoHandle;
  created->thread = ok ? reinterpret_cast<sys::Handle>(process.hThread) : sys::kNoHandle;
  return ok;
}

}  // namespace noctara::win32

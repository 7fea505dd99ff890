#include "common/system/win32/Win32Machine.h"

#include "common/system/win32/WindowsHeader.h"
// After the Windows header.
#include <powrprof.h>

#include <vector>

#include "common/system/win32/WideText.h"

namespace noctara::win32 {

bool Win32Machine::GetVersion(sys::OsVersion* version) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) return false;
  version->platformId = info.dwPlatformId;
  version->major = info.dwMajorVersion;
  version->minor = info.dwMinorVersion;
  version->build = info.dwBuildNumber;
  version->servicePack = Utf8(info.szCSDVersion);
  return true;
}

std::uint32_t Win32Machine::GetSystemDirectory(std::uint32_t bufferChars, std::string* folder) {
  std::vector<wchar_t> buffer(bufferChars);
  const UINT length = GetSystemDirectoryW(buffer.data(), bufferChars);
  if (length > 0 && length < bufferChars) *folder = Utf8(buffer.data(), length);
  return length;
}

sys::ErrorCode Win32Machine::GetLastError() { return ::GetLastError(); }

bool Win32Machine::IsWow64() {
  // Looked up by name: the first releases of Windows XP lack the call, and they are all 32-bit.
  using Query = BOOL(WINAPI*)(HANDLE, PBOOL);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  BOOL wow64 = FALSE;
  return query != nullptr && query(GetCurrentProcess(), &wow64) && wow64;
}

std::string Win32Machine::ErrorMessage(sys::ErrorCode code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  // Trailing line breaks, blanks and full stops go: whoever shows the text ends the sentence.
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  if (text.empty()) return "Error " + std::to_string(code);
  return Utf8(text);
}

bool Win32Machine::GetSystemExecutionState(std::uint32_t* state) {
  ULONG flags = 0;
  if (CallNtPowerInformation(SystemExecutionState, nullptr, 0, &flags, sizeof flags) != 0) return false;
  *state = flags;
  return true;
}

bool Win32Machine::IsHibernationAllowed() { return IsPwrHibernateAllowed() != FALSE; }

bool Win32Machine::Hibernate() { return SetSuspendState(TRUE, FALSE, FALSE) != FALSE; }

}  // namespace noctara::win32

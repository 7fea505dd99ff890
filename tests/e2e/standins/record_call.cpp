// A recording stand-in for a program the system starts (powercfg, shutdown): copied under the
// program's name, it appends its own command line, without the program name, as one UTF-8
// line to C:\noctara-test\<its file name>.log, and ends with 0, or with the number a test put in
// C:\noctara-test\<its file name>.exit to play a refusal. Nothing real is ever done.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "common/system/win32/WideText.h"

namespace {

using noctara::win32::Utf8;

// The command line after the program name, which may be quoted.
std::wstring Arguments(const wchar_t* line) {
  bool quoted = false;
  while (*line && (quoted || (*line != L' ' && *line != L'\t'))) {
    if (*line == L'"') quoted = !quoted;
    ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

DWORD ExitCodeAsked(const std::wstring& name) {
  const std::wstring path = L"C:\\noctara-test\\" + name + L".exit";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  char digits[16] = {};
  DWORD read = 0;
  ReadFile(file, digits, sizeof digits - 1, &read, nullptr);
  CloseHandle(file);
  return static_cast<DWORD>(std::strtoul(digits, nullptr, 10));
}

}  // namespace

int wmain() {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring name = module;
  name = name.substr(name.find_last_of(L"\\/") + 1);
  CreateDirectoryW(L"C:\\noctara-test", nullptr);
  const std::wstring log = L"C:\\noctara-test\\" + name + L".log";
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return static_cast<int>(ExitCodeAsked(name));
  const std::string line = Utf8(Arguments(GetCommandLineW())) + "\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return static_cast<int>(ExitCodeAsked(name));
}

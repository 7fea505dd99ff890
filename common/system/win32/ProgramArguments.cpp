#include "common/system/win32/ProgramArguments.h"

#include "common/system/win32/ScopedHandle.h"
#include "common/system/win32/WideText.h"
#include "common/system/win32/WindowsHeader.h"
#include "common/text/CommandLineArguments.h"

namespace noctara::win32 {

std::vector<std::string> ProgramArguments() {
  wchar_t module[MAX_PATH * 2];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH * 2);
  const std::string modulePath = length && length < MAX_PATH * 2 ? Utf8(module, length) : std::string();
  return ArgumentsAfterProgram(Utf8(GetCommandLineW()), modulePath);
}

void WriteToParentConsole(const std::string& utf8) {
  DWORD written = 0;
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD type = output != nullptr && output != INVALID_HANDLE_VALUE ? GetFileType(output) : FILE_TYPE_UNKNOWN;
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
    WriteFile(output, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    return;
  }
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  {
    const ScopedHandle console(
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (console) {
      const std::wstring wide = Wide(utf8);
      WriteConsoleW(console.get(), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
  }
  FreeConsole();
}

}  // namespace noctara::win32

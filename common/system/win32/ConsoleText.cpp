#include "common/system/win32/ConsoleText.h"

#include "common/system/win32/WideText.h"
#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {
namespace {

void WriteTo(DWORD which, const std::string& utf8) {
  HANDLE stream = GetStdHandle(which);
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE || utf8.empty()) return;
  DWORD written = 0;
  DWORD mode = 0;
  if (GetFileType(stream) == FILE_TYPE_CHAR && GetConsoleMode(stream, &mode)) {
    const std::wstring wide = Wide(utf8);
    WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

void WriteToStandardOutput(const std::string& utf8) { WriteTo(STD_OUTPUT_HANDLE, utf8); }
void WriteToStandardError(const std::string& utf8) { WriteTo(STD_ERROR_HANDLE, utf8); }

}  // namespace noctara::win32

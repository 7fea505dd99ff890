// Prints what a message file makes of event id 1 with one insertion string, between brackets:
//   message_text <message file> <text>
// The Event Viewer formats the service's events this way.
#include "common/system/win32/WindowsHeader.h"

#include <cstdio>
#include <string>

#include "common/system/win32/WideText.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::wstring file = noctara::win32::Wide(argv[1]);
  HMODULE messages = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!messages) {
    std::printf("failed to load %lu\n", GetLastError());
    return 1;
  }
  const std::wstring text = noctara::win32::Wide(argv[2]);
  DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(text.c_str())};
  wchar_t buffer[1024];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, messages, 1, 0,
                                      buffer, 1024, reinterpret_cast<va_list*>(arguments));
  FreeLibrary(messages);
  if (length == 0) {
    std::printf("failed to format %lu\n", GetLastError());
    return 1;
  }
  std::printf("[%s]\n", noctara::win32::Utf8(buffer, length).c_str());
  return 0;
}

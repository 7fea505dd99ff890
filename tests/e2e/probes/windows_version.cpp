// Prints the running Windows' classification: "code|name|supported".
#include <cstdio>

#include "common/system/win32/Win32System.h"
#include "common/windows/SystemQueries.h"

int main() {
  noctara::win32::Win32System windows;
  noctara::sys::System& system = windows.System();
  const int code = noctara::GetWindowsVersion(system);
  std::printf("%d|%s|%d\n", code, noctara::WindowsVersionName(code).c_str(), noctara::IsSupportedWindows(code) ? 1 : 0);
  return 0;
}

// Holds a named mutex as another program would (Windows Installer holds Global\_MSIExecute while
// an installation or removal runs):
//   holdmutex NAME SECONDS   prints "held NAME" once it holds it, and ends after SECONDS or when killed
#include <cstdio>
#include <cstdlib>

#include "common/system/win32/Win32System.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: holdmutex NAME SECONDS\n");
    return 2;
  }
  noctara::win32::Win32System windows;
  noctara::sys::System& system = windows.System();
  noctara::sys::Handle mutex = noctara::sys::kNoHandle;
  const noctara::sys::ErrorCode result = system.processes.CreateMutex(argv[1], &mutex);
  if (mutex == noctara::sys::kNoHandle) {
    std::fprintf(stderr, "holdmutex: %s cannot be had: error %u\n", argv[1], result);
    return 1;
  }
  std::printf("held %s\n", argv[1]);
  std::fflush(stdout);
  system.clock.Sleep(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) * 1000);
  system.processes.CloseHandle(mutex);
  return 0;
}

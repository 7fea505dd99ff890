#include "common/system/win32/ProcessEnd.h"

#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {

void EndProcessNow(int exitCode) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
  // TerminateProcess on the own process does not return; the exit is there for the compiler.
  ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace noctara::win32

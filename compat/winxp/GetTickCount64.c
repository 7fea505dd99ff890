/* The threading runtime of the MinGW "posix" compilers imports GetTickCount64, which Windows XP
   lacks: a 32-bit program would not even load there. This file supplies the import slot itself,
   calling the real function where kernel32 has it and extending GetTickCount otherwise. */
#include <windows.h>

typedef ULONGLONG(WINAPI* TickCount64)(void);

static ULONGLONG WINAPI TickCount64OnAnyWindows(void) {
  static TickCount64 real;
  static LONG looked;
  static DWORD last;
  static ULONGLONG wraps;
  if (!looked) {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    real = kernel ? (TickCount64)(void*)GetProcAddress(kernel, "GetTickCount64") : NULL;
    looked = 1;
  }
  if (real) return real();
  /* XP: the 32-bit count wraps every 49.7 days; count the wraps. */
  DWORD now = GetTickCount();
  if (now < last) wraps += 0x100000000ULL;
  last = now;
  return wraps + now;
}

TickCount64 noctara_imp_GetTickCount64 __asm__("__imp__GetTickCount64@0") = TickCount64OnAnyWindows;

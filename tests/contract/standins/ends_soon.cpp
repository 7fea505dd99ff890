// A program that runs a moment and ends with a known exit code, for the waits on a started program.
#include <windows.h>

int wmain() {
  Sleep(300);
  return 3;
}

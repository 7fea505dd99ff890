// A process that stays until it is ended: copied as EXPLORER.EXE it is a logged-on user's shell.
#include <windows.h>

int wmain() {
  Sleep(INFINITE);
  return 0;
}

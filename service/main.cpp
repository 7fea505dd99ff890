// vatigard.exe: the service NoctaraQLM, and its own registration ("/install", "/uninstall").
#include "common/system/win32/Win32System.h"
#include "service/ServiceProgram.h"

int main(int argc, char** argv) {
  noctara::win32::Win32System windows;
  noctara::ServiceControlQueue controls;
  return noctara::RunServiceProgram(windows.System(), controls, std::vector<std::string>(argv + 1, argv + argc));
}

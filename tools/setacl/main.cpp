// SetACL.exe: grants interactive users access to a registry key, or takes it back. A window
// program, so that the installer and the uninstaller open no console when they run it; a refused
// command line prints its usage on the error output, for whoever reads it.
#include <cstdio>

#include "common/system/win32/ProgramCommandLine.h"
#include "common/system/win32/Win32System.h"
#include "tools/setacl/SetAcl.h"

int main() {
  noctara::win32::Win32System windows;
  const noctara::setacl::Outcome outcome =
      noctara::setacl::RunSetAcl(windows.System(), noctara::win32::ProgramCommandLine());
  if (!outcome.message.empty()) std::fputs(outcome.message.c_str(), stderr);
  return outcome.exitCode;
}

// desinstalar.exe: removes Noctara from this computer, in one window that closes itself; or, with
// /quiet, the same steps without a window (exit code in UnattendedUninstall.h); /? prints the usage.
#include "common/system/win32/DllSearch.h"
#include "common/system/win32/ProgramArguments.h"
#include "common/system/win32/Win32System.h"
#include "ui/Application.h"
#include "ui/win32/Win32View.h"
#include "uninstaller/UnattendedUninstall.h"
#include "uninstaller/UninstallerWindow.h"

int main() {
  using namespace noctara;
  win32::RemoveCurrentFolderFromDllSearch();
  const uninstaller::UninstallerCommand command = uninstaller::ParseUninstallerCommand(win32::ProgramArguments());
  win32::Win32System windows;
  switch (command.mode) {
    case uninstaller::UninstallerMode::Usage:
      win32::WriteToParentConsole(uninstaller::UninstallerUsage());
      return uninstaller::exitcode::kRemoved;
    case uninstaller::UninstallerMode::Unattended:
    case uninstaller::UninstallerMode::BadSwitches:
      return uninstaller::RunUnattendedUninstallation(windows.System(), command);
    case uninstaller::UninstallerMode::Window:
      break;
  }
  ui::Win32View view;
  ui::Application app(view, "NoctaraQLM");
  uninstaller::RunUninstallerWindow(windows.System(), app);
  return 0;
}

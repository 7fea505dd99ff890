// Instalador.exe: the installation wizard, which ends when its splash closes; or, with /quiet,
// the same installation without a window (exit code in UnattendedInstall.h); /? prints the usage.
#include "common/system/win32/DllSearch.h"
#include "common/system/win32/ProgramArguments.h"
#include "common/system/win32/Win32System.h"
#include "installer/InstallerSwitches.h"
#include "installer/UnattendedInstall.h"
#include "installer/Wizard.h"
#include "ui/Application.h"
#include "ui/win32/Win32View.h"

int main() {
  using namespace noctara;
  win32::RemoveCurrentFolderFromDllSearch();
  const installer::InstallerCommand command = installer::ParseInstallerCommand(win32::ProgramArguments());
  win32::Win32System windows;
  switch (command.mode) {
    case installer::InstallerMode::Usage:
      win32::WriteToParentConsole(installer::InstallerUsage());
      return installer::exitcode::kInstalled;
    case installer::InstallerMode::Unattended:
    case installer::InstallerMode::BadSwitches:
      // No window and no box: the programs it runs are hidden too.
      return installer::RunUnattendedInstallation(windows.System(), command, {ProgramStyle{sys::show::kHide}, {}, {}});
    case installer::InstallerMode::Wizard:
      break;
  }
  ui::Win32View view;
  ui::Application app(view, installer::kApplicationTitle, installer::kMessageTitles);
  installer::Wizard wizard(windows.System(), app);
  wizard.Run();
  return 0;
}

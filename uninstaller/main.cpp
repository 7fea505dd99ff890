// desinstalar.exe: removes Noctara from this computer, in one window that closes itself.
#include "Application.h"
#include "UDesinstalador.h"
#include "Win32System.h"
#include "Win32View.h"

int main() {
  noctara::win32::Win32System windows;
  noctara::ui::Win32View view;
  noctara::ui::Application app(view, "NoctaraQLM");
  noctara::uninstaller::TFUninstall uninstall(windows.System(), app);
  app.Run(uninstall.Form());
  return 0;
}

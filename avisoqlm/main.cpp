// avisoqlm.exe: started in every session by the machine's Run value; warns a user left logged on
// when the service asks, and tells it the session's time without input.
#include "avisoqlm/WarningWindow.h"
#include "common/system/win32/Win32System.h"
#include "ui/Application.h"
#include "ui/win32/Win32View.h"

int main() {
  noctara::win32::Win32System windows;
  noctara::ui::Win32View view(noctara::ui::LayoutReport::FromEnvironment);
  noctara::ui::Application app(view, "AvisoQLM");
  noctara::aviso::WarningWindow aviso(windows.System(), app);
  app.Run(aviso.Form());
  return 0;
}

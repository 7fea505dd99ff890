// perfilqlm.exe: the logged-on user's power profile, in one window; closing it ends the program.
#include "common/system/win32/Win32System.h"
#include "profiletool/ProfileWindow.h"
#include "ui/Application.h"
#include "ui/win32/Win32View.h"

int main() {
  noctara::win32::Win32System windows;
  // Runs with the rights of the user who starts it, who may name the layout report's file.
  noctara::ui::Win32View view(noctara::ui::LayoutReport::FromEnvironment);
  noctara::ui::Application app(view, "PerfilQLM");
  noctara::profiletool::ProfileWindow tiempos(windows.System(), app);
  app.Run(tiempos.Form());
  return 0;
}

// Instalador.exe: the installation wizard; the program ends when its splash closes.
#include "Application.h"
#include "Win32System.h"
#include "Win32View.h"
#include "Wizard.h"

int main() {
  noctara::win32::Win32System windows;
  noctara::ui::Win32View view;
  noctara::ui::Application app(view, noctara::installer::kApplicationTitle, noctara::installer::kMessageTitles);
  noctara::installer::Wizard wizard(windows.System(), app);
  wizard.Run();
  return 0;
}

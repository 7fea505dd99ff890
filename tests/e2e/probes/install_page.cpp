// The installation page in a real window, for the Wine test that watches it: the kit is the
// current folder; once shown, the page presses "Instalar" by itself after a moment, and the
// program prints whether the page ended the wizard when it closed.
//   install_page es|va aula|despacho
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/system/win32/Win32System.h"
#include "installer/install/InstallPage.h"
#include "ui/Application.h"
#include "ui/win32/Win32View.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: install_page es|va aula|despacho\n");
    return 2;
  }
  noctara::installer::InstallerSettings settings;
  settings.language = std::string(argv[1]) == "va" ? noctara::Language::Valencian : noctara::Language::Spanish;
  settings.type =
      std::string(argv[2]) == "despacho" ? noctara::InstallationType::Office : noctara::InstallationType::Classroom;
  settings.defaultProfile = noctara::FromExternalOrderValues({10, 5, 15, 10, 20, 15, 30, 20});
  bool exitWizard = false;

  noctara::win32::Win32System windows;
  noctara::ui::Win32View view;
  noctara::ui::Application app(view, "NoctaraQLM", noctara::ui::MessageTitles::ByKind);
  // The kit is where the test puts it and starts the probe from; the probe itself lives elsewhere.
  const noctara::installer::InstallationOptions options{noctara::ProgramStyle{SW_MINIMIZE}, "",
                                                        windows.System().files.GetCurrentDirectory() + "\\"};
  noctara::installer::InstallPage page(windows.System(), app, options, [&settings] { return settings; }, exitWizard);
  noctara::ui::Timer& press = page.Form().AddTimer("Press", 1500, true);
  press.onTimer = [&press, &page] {
    press.SetEnabled(false);
    page.BInstalarClick();
  };
  page.Form().ShowModal();
  std::printf("closed exitWizard=%d\n", exitWizard ? 1 : 0);
  return 0;
}

#include "Wizard.h"

#include "installer/install/KitCheck.h"

namespace noctara::installer {

Wizard::Wizard(sys::System& system, ui::Application& application)
    : app(application),
      FInicio(system, app),
      FIdioma(system, app, globals, sequencer),
      FExplic(system, app, globals, sequencer),
      FTipo(app, globals, sequencer),
      FTiempos(app, globals, sequencer),
      FInstala(system, app, InstallationOptions{ProgramStyle{sys::show::kMinimize, kApplicationTitle}, "", ""},
               [this] { return FTiempos.Settings(); }, globals.ExitWizard),
      system_(system) {
  FInicio.SetLanguagePage(FIdioma.Form());
  FIdioma.SetNextPage(FExplic.Form());
  FExplic.SetNextPage(FTipo.Form());
  FTipo.SetSettingsPage(FTiempos);
  FTiempos.SetNextPage(FInstala.Form());
}

void Wizard::Run() {
  if (CheckKitFitsWindows(system_, app)) app.Run(FInicio.Form());
}

}  // namespace noctara::installer

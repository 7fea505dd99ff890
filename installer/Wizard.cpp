#include "Wizard.h"

namespace noctara::installer {

Wizard::Wizard(sys::System& system, ui::Application& application)
    : app(application),
      FInicio(system, app),
      FIdioma(system, app, globals, sequencer),
      FExplic(system, app, globals, sequencer),
      FTipo(app, globals, sequencer),
      FTiempos(app, globals, sequencer) {
  FInicio.SetLanguagePage(FIdioma.Form());
  FIdioma.SetNextPage(FExplic.Form());
  FExplic.SetNextPage(FTipo.Form());
  FTipo.SetSettingsPage(FTiempos);
}

void Wizard::Run() { app.Run(FInicio.Form()); }

}  // namespace noctara::installer

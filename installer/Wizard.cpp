#include "installer/Wizard.h"

#include "installer/install/KitCheck.h"

namespace noctara::installer {

Wizard::Wizard(sys::System& system, ui::Application& application)
    : app(application),
      routed_(system, app),
      FInicio(routed_.System(), app),
      FIdioma(routed_.System(), app, globals, sequencer),
      FExplic(routed_.System(), app, globals, sequencer),
      FTipo(app, globals, sequencer),
      FTiempos(app, globals, sequencer),
      FInstala(
          routed_.System(), app, InstallationOptions{ProgramStyle{sys::show::kMinimize}, "", ""},
          [this] { return FTiempos.Settings(); }, globals.ExitWizard) {
  FInicio.SetLanguagePage(FIdioma.Form());
  FIdioma.SetNextPage(FExplic.Form());
  FExplic.SetNextPage(FTipo.Form());
  FTipo.SetSettingsPage(FTiempos);
  FTiempos.SetNextPage(FInstala.Form());
}

void Wizard::Run() {
  if (!CheckKitFitsWindows(routed_.System(), app)) return;
  const InstanceLock lock(routed_.System());
  if (CheckOnlyCopy(lock, app)) app.Run(FInicio.Form());
}

}  // namespace noctara::installer

/*
 * Builds every page once in member order and links each to the next. Run then shows the splash,
 * which drives the chain through the shared globals and sequencer.
 */
#include "installer/Wizard.h"

#include "installer/install/KitCheck.h"

namespace noctara::installer {

Wizard::Wizard(sys::System& system, ui::Application& application)
    : app(application),
      system_(system),
      FInicio(system_, app),
      FIdioma(system_, app, globals, sequencer),
      FExplic(system_, app, globals, sequencer),
      FTipo(app, globals, sequencer),
      FTiempos(app, globals, sequencer),
      FInstala(
          system_, app, InstallationOptions{ProgramStyle{sys::show::kMinimize}, "", ""},
          [this] { return FTiempos.Settings(); }, globals.ExitWizard) {
  FInicio.SetLanguagePage(FIdioma.Form());
  FIdioma.SetNextPage(FExplic.Form());
  FExplic.SetNextPage(FTipo.Form());
  FTipo.SetSettingsPage(FTiempos);
  FTiempos.SetNextPage(FInstala.Form());
}

void Wizard::Run() {
  if (!CheckKitFitsWindows(system_, app)) return;
  // The lock lasts until Run returns, so it covers the whole wizard. If CheckOnlyCopy fails, no
  // window opens.
  const InstanceLock lock(system_);
  if (CheckOnlyCopy(lock, app)) app.Run(FInicio.Form());
}

}  // namespace noctara::installer

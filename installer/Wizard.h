#pragma once
// The installer's pages, created once at start in their order and living until the program ends,
// linked into the chain splash -> language -> explanation -> type -> settings -> installation.
#include "common/system/System.h"
#include "installer/ExplanationPage.h"
#include "installer/InstallationTypePage.h"
#include "installer/LanguagePage.h"
#include "installer/SettingsPage.h"
#include "installer/SplashWindow.h"
#include "installer/WizardGlobals.h"
#include "installer/install/InstallPage.h"
#include "ui/Application.h"
#include "ui/PageSequencer.h"

namespace noctara::installer {

inline constexpr char kApplicationTitle[] = "NoctaraQLM";
// The installer's boxes carry the standard title of their kind.
inline constexpr ui::MessageTitles kMessageTitles = ui::MessageTitles::ByKind;

class Wizard {
 public:
  Wizard(sys::System& system, ui::Application& app);
  Wizard(const Wizard&) = delete;
  Wizard& operator=(const Wizard&) = delete;

  // Shows the splash, which runs the whole wizard; returns when the splash has closed. A 32-bit
  // kit on 64-bit Windows says which kit to use instead and shows nothing else.
  void Run();

  ui::Application& app;

 private:
  sys::System& system_;

 public:
  WizardGlobals globals;
  ui::PageSequencer sequencer{globals.ExitWizard};
  SplashWindow FInicio;
  LanguagePage FIdioma;
  ExplanationPage FExplic;
  InstallationTypePage FTipo;
  SettingsPage FTiempos;
  InstallPage FInstala;
};

}  // namespace noctara::installer

#pragma once
// The installer's pages, created once at start in their order and living until the program ends,
// linked into the chain splash -> language -> explanation -> type -> settings -> installation.
#include "Application.h"
#include "PageSequencer.h"
#include "System.h"
#include "UExplicacion.h"
#include "UGlobal.h"
#include "UIdioma.h"
#include "UInicio.h"
#include "UTiempos.h"
#include "UTipo.h"

namespace noctara::installer {

inline constexpr char kApplicationTitle[] = "NoctaraQLM";
// The installer's boxes carry the standard title of their kind.
inline constexpr ui::MessageTitles kMessageTitles = ui::MessageTitles::ByKind;

class Wizard {
 public:
  Wizard(sys::System& system, ui::Application& app);
  Wizard(const Wizard&) = delete;
  Wizard& operator=(const Wizard&) = delete;

  // Shows the splash, which runs the whole wizard; returns when the splash has closed.
  void Run();

  ui::Application& app;
  WizardGlobals globals;
  ui::PageSequencer sequencer{globals.ExitWizard};
  TFInicio FInicio;
  TFIdioma FIdioma;
  TFExplic FExplic;
  TFTipo FTipo;
  TFTiempos FTiempos;
  // The installation page FInstala comes last: created here after FTiempos, and handed to it
  // with FTiempos.SetNextPage(FInstala.Form()) in the constructor.
};

}  // namespace noctara::installer

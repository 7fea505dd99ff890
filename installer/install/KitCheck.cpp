#include "installer/install/KitCheck.h"

#include "installer/install/InstallTexts.h"

namespace noctara::installer {

bool KitFitsWindows(sys::System& system) { return !system.machine.IsWow64(); }

std::string WrongKitText() {
  return std::string(InstallTextIn(InstallText::WrongKit, Language::Spanish)) + "\n\n" +
         InstallTextIn(InstallText::WrongKit, Language::Valencian);
}

bool CheckKitFitsWindows(sys::System& system, ui::Application& app) {
  if (KitFitsWindows(system)) return true;
  app.ShowMessage(ui::MessageKind::Error, WrongKitText());
  return false;
}

}  // namespace noctara::installer

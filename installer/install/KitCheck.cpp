#include "KitCheck.h"

#include <string>

#include "InstallTexts.h"

namespace noctara::installer {

bool CheckKitFitsWindows(sys::System& system, ui::Application& app) {
  if (!system.machine.IsWow64()) return true;
  app.ShowMessage(ui::MessageKind::Error, std::string(InstallTextIn(InstallText::WrongKit, Language::Spanish)) +
                                              "\n\n" + InstallTextIn(InstallText::WrongKit, Language::Valencian));
  return false;
}

}  // namespace noctara::installer

#include "installer/install/KitCheck.h"

#include "common/setup/ProgramFitsWindows.h"
#include "installer/install/InstallTexts.h"

namespace noctara::installer {

std::string WrongKitText() { return InstallTextInBoth(InstallText::WrongKit); }

bool CheckKitFitsWindows(sys::System& system, ui::Application& app) {
  if (ProgramFitsWindows(system)) return true;
  app.ShowMessage(ui::MessageKind::Error, WrongKitText());
  return false;
}

bool CheckOnlyCopy(const InstanceLock& lock, ui::Application& app) {
  if (!lock.AnotherCopyRuns()) return true;
  app.ShowMessage(ui::MessageKind::Warning, InstallTextInBoth(SetupText::AnotherCopy));
  return false;
}

}  // namespace noctara::installer

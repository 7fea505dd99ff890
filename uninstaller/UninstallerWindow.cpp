#include "uninstaller/UninstallerWindow.h"

#include "common/setup/InstanceLock.h"
#include "common/setup/ProgramFitsWindows.h"
#include "uninstaller/Texts.h"
#include "uninstaller/UninstallProgressWindow.h"

namespace noctara::uninstaller {

void RunUninstallerWindow(sys::System& system, ui::Application& app) {
  if (!ProgramFitsWindows(system)) {
    app.ShowMessage(ui::MessageKind::Error, texts::kWrongBuild.data());
    return;
  }
  const InstanceLock lock(system);
  if (lock.AnotherCopyRuns()) {
    app.ShowMessage(ui::MessageKind::Warning, texts::kAnotherCopy);
    return;
  }
  UninstallProgressWindow uninstall(system, app);
  app.Run(uninstall.Form());
}

}  // namespace noctara::uninstaller

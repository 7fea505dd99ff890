/*
 * Opens the uninstaller window only when this build fits Windows and no other copy runs; otherwise
 * a box says why, before anything changes.
 */
#include "uninstaller/UninstallerWindow.h"

#include "common/setup/InstanceLock.h"
#include "common/setup/ProgramFitsWindows.h"
#include "common/setup/SetupTexts.h"
#include "uninstaller/Texts.h"
#include "uninstaller/UninstallProgressWindow.h"

namespace noctara::uninstaller {

void RunUninstallerWindow(sys::System& system, ui::Application& app) {
  if (!ProgramFitsWindows(system)) {
    app.ShowMessage(ui::MessageKind::Error, Text(TextId::WrongBuild));
    return;
  }
  // The lock lives until this function returns, so it stays held while app.Run drives the window.
  const InstanceLock lock(system);
  if (lock.AnotherCopyRuns()) {
    app.ShowMessage(ui::MessageKind::Warning, SetupTextIn(SetupText::AnotherCopy, Language::Spanish));
    return;
  }
  UninstallProgressWindow uninstall(system, app);
  app.Run(uninstall.Form());
}

}  // namespace noctara::uninstaller

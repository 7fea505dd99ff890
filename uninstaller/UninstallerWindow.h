#pragma once
// desinstalar.exe without switches: its window, unless this uninstaller must not run here (the
// 32-bit one on 64-bit Windows) or another installer or uninstaller is running; then a box says
// so and nothing is changed.
#include "common/system/System.h"
#include "ui/Application.h"

namespace noctara::uninstaller {

void RunUninstallerWindow(sys::System& system, ui::Application& app);

}  // namespace noctara::uninstaller

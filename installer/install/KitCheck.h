#pragma once
// The 32-bit kit on 64-bit Windows would install a 32-bit service whose registry and folders
// Windows redirects; the installer refuses and names the kit to use instead.
#include <string>

#include "common/system/System.h"
#include "ui/Application.h"

namespace noctara::installer {

// False when this is a 32-bit installer running on 64-bit Windows.
bool KitFitsWindows(sys::System& system);
// The refusal in both languages (the language is not chosen yet).
std::string WrongKitText();

// KitFitsWindows, after an error box with WrongKitText when it does not.
bool CheckKitFitsWindows(sys::System& system, ui::Application& app);

}  // namespace noctara::installer

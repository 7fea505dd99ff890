#pragma once
// What the installer checks before its first window: the 32-bit kit on 64-bit Windows would
// install a 32-bit service whose registry and folders Windows redirects, so it is refused and the
// kit to use instead is named; and only one installer or uninstaller runs at a time.
#include <string>

#include "common/setup/InstanceLock.h"
#include "common/system/System.h"
#include "ui/Application.h"

namespace noctara::installer {

// The refusal in both languages (the language is not chosen yet).
std::string WrongKitText();

// Whether this kit fits the running Windows, after an error box with WrongKitText when it does not.
bool CheckKitFitsWindows(sys::System& system, ui::Application& app);

// False, after a box in both languages, when another copy holds the lock.
bool CheckOnlyCopy(const InstanceLock& lock, ui::Application& app);

}  // namespace noctara::installer

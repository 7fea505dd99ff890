#pragma once
// Starting a program, from the service in the system account, as the user logged on at the
// physical console: his token, his environment, his desktop, hidden, not awaited.
#include <string>

#include "common/system/System.h"

namespace noctara {

// True when the process was created. Nobody at the console, or no right to take the user's
// token, gives false with nothing started. Every token, handle and block obtained is released.
bool RunAsConsoleUser(sys::System& system, const std::string& commandLine);

}  // namespace noctara

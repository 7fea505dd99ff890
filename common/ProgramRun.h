#pragma once
// Running another program to its end from a window program.
#include <string>

#include "common/system/System.h"

namespace noctara {

// How a program runs others: the show command of their windows.
struct ProgramStyle {
  int showCommand;
};

// Starts the program through the shell and waits for its end, handling this program's window
// messages every 50 ms. A program that cannot start gets the system's error text in one error box.
void RunAndWait(sys::System& system, const ProgramStyle& style, const std::string& program,
                const std::string& parameters);

}  // namespace noctara

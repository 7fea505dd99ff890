#pragma once
// Running another program to its end from a window program.
#include <cstdint>
#include <string>

#include "common/system/System.h"

namespace noctara {

// How a program runs others: the show command of their windows.
struct ProgramStyle {
  int showCommand;
};

// How a program that was run ended. A program the shell started without handing back its
// process cannot be waited for and counts as ended well; an exit code that cannot be read
// counts as the process still running (STILL_ACTIVE), so as a failure.
struct ProgramOutcome {
  bool started = false;
  std::uint32_t exitCode = 0;

  bool Succeeded() const { return started && exitCode == 0; }
  // Started, then ended with an error of its own (one that could not start has had its box).
  bool EndedWithError() const { return started && exitCode != 0; }
};

// Starts the program through the shell and waits for its end, handling this program's window
// messages every 50 ms. A program that cannot start gets the system's error text in one error box.
ProgramOutcome RunAndWait(sys::System& system, const ProgramStyle& style, const std::string& program,
                          const std::string& parameters);

}  // namespace noctara

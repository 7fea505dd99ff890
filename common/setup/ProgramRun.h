#pragma once
// Running another program to its end from a window program.
#include <cstdint>
#include <string>
#include <vector>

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
  // Why it could not start: the system's text, as a sentence; the caller says it in its own way.
  std::string failure;

  bool Succeeded() const { return started && exitCode == 0; }
  // Started, then ended with an error of its own.
  bool EndedWithError() const { return started && exitCode != 0; }
};

// The first of several runs that did not succeed, or a success when all did.
ProgramOutcome FirstShortfall(const std::vector<ProgramOutcome>& runs);

// Starts the program through the shell and waits for its end, handling this program's window
// messages every 50 ms. Shows nothing itself.
ProgramOutcome RunAndWait(sys::System& system, const ProgramStyle& style, const std::string& program,
                          const std::string& parameters);

}  // namespace noctara

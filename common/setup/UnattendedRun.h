#pragma once
// What a program run without a window works with: the log of its steps, and the system with a
// shell that never shows a window of its own.
#include <string>

#include "common/setup/RunLog.h"
#include "common/setup/SilentShell.h"

namespace noctara {

class UnattendedRun {
 public:
  UnattendedRun(sys::System& windows, std::string logPath);
  UnattendedRun(const UnattendedRun&) = delete;
  UnattendedRun& operator=(const UnattendedRun&) = delete;

  sys::System& System() { return system_; }
  RunLog& Log() { return log_; }
  // Logs the exit code and gives it back.
  int End(int code);

 private:
  RunLog log_;
  SilentShell shell_;
  sys::System system_;
};

}  // namespace noctara

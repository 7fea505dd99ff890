#pragma once
// What a program run without a window works with: the log of its steps, and the system with a
// shell whose boxes, which nobody is there to answer, go to that log instead, and which never
// shows a window of its own.
#include <string>

#include "common/BoxRoutingShell.h"
#include "common/RunLog.h"

namespace noctara {

class UnattendedRun {
 public:
  UnattendedRun(sys::System& windows, std::string logPath);
  UnattendedRun(const UnattendedRun&) = delete;
  UnattendedRun& operator=(const UnattendedRun&) = delete;

  sys::System& System() { return system_; }
  RunLog& Log() { return log_; }
  // A box went to the log: something the run did could not be done.
  bool BoxShown() const { return boxShown_; }
  // Logs the exit code and gives it back.
  int End(int code);

 private:
  RunLog log_;
  bool boxShown_ = false;
  BoxRoutingShell shell_;
  sys::System system_;
};

}  // namespace noctara

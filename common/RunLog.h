#pragma once
// The log of an unattended run: one UTF-8 line per step and outcome, the whole file rewritten at
// each line so that what happened before a crash or a kill is on disk. Without a path it keeps
// nothing.
#include <string>

#include "common/system/System.h"

namespace noctara {

class RunLog {
 public:
  RunLog(sys::System& system, std::string path) : system_(system), path_(std::move(path)) {}

  // False when the file cannot be written.
  bool Add(const std::string& line);

 private:
  sys::System& system_;
  std::string path_;
  std::string text_;
};

}  // namespace noctara

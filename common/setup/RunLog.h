#pragma once
// The log of an unattended run: one UTF-8 line per step and outcome, the whole file rewritten at
// each line so that what happened before a crash or a kill is on disk. Without a path it keeps
// nothing.
//
// The run may be the system account's, writing where others can reach: the log is written only
// into a folder of ours (one it creates for the system account and Administrators alone, or one
// found owned by them or by the account running), and only into a file it creates there or finds
// as ours, one name only and no link. Anything else leaves the run without a log; the run itself
// goes on.
#include <string>

#include "common/system/System.h"

namespace noctara {

// How a line below a step is marked: what went wrong, what failed, what had to be forced.
enum class LogMark { Warning, Error, Forced, Count };

class RunLog {
 public:
  RunLog(sys::System& system, std::string path) : system_(system), path_(std::move(path)) {}
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // False when the line could not be written: the log is refused or the write failed, and nothing
  // more is tried.
  bool Add(const std::string& line);
  // The text on a line of its own, indented below its step behind its mark.
  bool Add(LogMark mark, const std::string& text);

 private:
  bool Open();

  sys::System& system_;
  std::string path_;
  std::string text_;
  sys::Handle file_ = sys::kNoHandle;
  bool refused_ = false;
};

}  // namespace noctara

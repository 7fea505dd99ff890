#pragma once
// One installer or uninstaller at a time on a computer: a technician's second double click or a
// management tool's retry must not run the steps twice over each other. Both programs hold the
// same file open for nobody else, for as long as they run, in our folder for administrators
// (Program Files\QLM\Noctara-registros, beside the runs' logs): only administrators and the system
// can make that folder or anything in it, where a named object any user could create first and
// block every installation and removal.
#include <string>
#include <vector>

#include "common/system/System.h"

namespace noctara {

inline constexpr const char* kLogFolderName = "Noctara-registros";
inline constexpr const char* kInstanceLockFileName = "instalacion.bloqueo";

// Program Files\QLM\Noctara-registros\instalacion.bloqueo; empty when the Program Files folder
// cannot be read or is no full path.
std::string InstanceLockPath(sys::System& system);

class InstanceLock {
 public:
  explicit InstanceLock(sys::System& system);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool Held() const { return file_ != sys::kNoHandle; }
  // Another copy holds the lock: the program then changes nothing. A lock that cannot be had at
  // all (a caller who is no administrator, a folder that is not ours, no Program Files folder)
  // stops nothing by itself: the checks that follow refuse whoever may not run.
  bool AnotherCopyRuns() const { return anotherCopyRuns_; }

 private:
  sys::System& system_;
  sys::Handle file_ = sys::kNoHandle;
  bool anotherCopyRuns_ = false;
  // Removed again when the copy ends, if nothing else is in them: the lock's folder (a copy cut
  // short leaves it behind), and the folder above it when this copy made that too.
  std::vector<std::string> foldersToTidy_;
};

}  // namespace noctara

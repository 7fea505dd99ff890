#include "common/InstanceLock.h"

namespace noctara {

InstanceLock::InstanceLock(sys::System& system) : system_(system) {
  held_ = system_.processes.CreateMutex(kInstanceMutexName, &mutex_) == sys::error::kSuccess;
}

InstanceLock::~InstanceLock() {
  if (mutex_ != sys::kNoHandle) system_.processes.CloseHandle(mutex_);
}

}  // namespace noctara

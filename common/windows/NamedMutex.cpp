#include "common/windows/NamedMutex.h"

#include "common/system/Owned.h"

namespace noctara {

bool NamedMutexExists(sys::Processes& processes, const std::string& name) {
  sys::OwnedHandle mutex(processes);
  const sys::ErrorCode result = processes.OpenMutex(sys::mutexaccess::kSynchronize, name, mutex.Receive());
  return result == sys::error::kSuccess || result == sys::error::kAccessDenied;
}

}  // namespace noctara

#include "common/windows/NamedMutex.h"

namespace noctara {

bool NamedMutexExists(sys::Processes& processes, const std::string& name) {
  sys::Handle mutex = sys::kNoHandle;
  const sys::ErrorCode result = processes.OpenMutex(sys::mutexaccess::kSynchronize, name, &mutex);
  if (result == sys::error::kSuccess) {
    processes.CloseHandle(mutex);
    return true;
  }
  return result == sys::error::kAccessDenied;
}

}  // namespace noctara

#pragma once
// One installer or uninstaller at a time on a computer: a technician's second double click or a
// management tool's retry must not run the steps twice over each other. Both programs take the
// same named mutex, in the namespace of every session, for as long as they run.
#include "common/system/System.h"

namespace noctara {

inline constexpr const char* kInstanceMutexName = "Global\\NoctaraQLM.Instalacion";

class InstanceLock {
 public:
  explicit InstanceLock(sys::System& system);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another copy holds the mutex, or it cannot be had at all: the program then
  // changes nothing.
  bool Held() const { return held_; }

 private:
  sys::System& system_;
  sys::Handle mutex_ = sys::kNoHandle;
  bool held_ = false;
};

}  // namespace noctara

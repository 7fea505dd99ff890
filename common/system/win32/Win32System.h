#pragma once
// The real Windows behind every interface, for the programs and the contract tests.
#include <memory>

#include "common/system/System.h"

namespace noctara::win32 {

class Win32System {
 public:
  Win32System();
  ~Win32System();
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  sys::System& System() { return *system_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<sys::System> system_;
};

}  // namespace noctara::win32

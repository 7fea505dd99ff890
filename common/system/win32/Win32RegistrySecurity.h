#pragma once
#include "common/system/RegistrySecurity.h"

namespace noctara::win32 {

class Win32RegistrySecurity : public sys::RegistrySecurity {
 public:
  sys::ErrorCode GetKeyAccessList(const std::string& objectName, sys::AccessList* list) override;
  sys::ErrorCode SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) override;
};

}  // namespace noctara::win32

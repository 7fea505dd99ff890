#pragma once
#include "common/system/RegistrySecurity.h"

namespace noctara::win32 {

class Win32RegistrySecurity : public sys::RegistrySecurity {
 public:
  sys::ErrorCode GetKeyAccessList(const std::string& objectName, sys::AccessList* list) override;
  sys::ErrorCode SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) override;
  sys::ErrorCode GetKeyOwner(sys::Handle key, std::string* ownerSid) override;
  sys::ErrorCode SetKeyOwner(sys::Handle key, const std::string& ownerSid) override;
  sys::ErrorCode SetOpenKeyAccessList(sys::Handle key, const sys::AccessList& list) override;
};

}  // namespace noctara::win32

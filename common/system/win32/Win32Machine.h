#pragma once
#include "common/system/Machine.h"

namespace noctara::win32 {

class Win32Machine : public sys::Machine {
 public:
  bool GetVersion(sys::OsVersion* version) override;
  std::uint32_t GetSystemDirectory(std::uint32_t bufferChars, std::string* folder) override;
  sys::ErrorCode GetLastError() override;
  bool IsWow64() override;
  std::string ErrorMessage(sys::ErrorCode code) override;
  bool GetSystemExecutionState(std::uint32_t* state) override;
  bool IsHibernationAllowed() override;
  bool Hibernate() override;
};

}  // namespace noctara::win32

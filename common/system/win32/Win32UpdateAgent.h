#pragma once
#include "common/system/UpdateAgent.h"

namespace noctara::win32 {

class Win32UpdateAgent : public sys::UpdateAgent {
 public:
  std::uint32_t GetInstallerIsBusy(bool* busy) override;
};

}  // namespace noctara::win32

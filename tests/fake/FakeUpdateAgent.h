#pragma once
// Windows Update's agent: an installer that is idle unless a test makes it busy or unreachable.
#include "tests/fake/FakeKernel.h"
#include "common/system/UpdateAgent.h"

namespace noctara::fake {

class FakeUpdateAgent : public sys::UpdateAgent {
 public:
  explicit FakeUpdateAgent(FakeKernel& kernel) : kernel_(kernel) {}

  bool installerBusy = false;
  // The HRESULT the agent answers with; a failure leaves busy untouched.
  std::uint32_t result = sys::hresult::kOk;

  std::uint32_t GetInstallerIsBusy(bool* busy) override;

 private:
  FakeKernel& kernel_;
};

}  // namespace noctara::fake

#include "tests/fake/FakeUpdateAgent.h"

namespace noctara::fake {

std::uint32_t FakeUpdateAgent::GetInstallerIsBusy(bool* busy) {
  kernel_.Record("IUpdateInstaller::get_IsBusy");
  if (result == sys::hresult::kOk) *busy = installerBusy;
  return result;
}

}  // namespace noctara::fake

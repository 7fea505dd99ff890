#include "common/system/win32/Win32UpdateAgent.h"

#include "common/system/win32/WindowsHeader.h"
// After the Windows header.
#include <wuapi.h>

#include "common/system/win32/ComLifetime.h"

namespace noctara::win32 {

std::uint32_t Win32UpdateAgent::GetInstallerIsBusy(bool* busy) {
  // The service asks from its own thread, which has no apartment; the free-threaded one needs no
  // message loop while the agent answers.
  const ComApartment apartment(COINIT_MULTITHREADED);
  if (!apartment.Usable()) return static_cast<std::uint32_t>(apartment.Result());
  // Released before the apartment goes.
  ComHeld<IUpdateInstaller> installer;
  HRESULT result = CoCreateInstance(__uuidof(UpdateInstaller), nullptr, CLSCTX_INPROC_SERVER,
                                    __uuidof(IUpdateInstaller), installer.out_void());
  if (FAILED(result)) return static_cast<std::uint32_t>(result);
  VARIANT_BOOL answer = VARIANT_FALSE;
  result = installer->get_IsBusy(&answer);
  if (FAILED(result)) return static_cast<std::uint32_t>(result);
  *busy = answer != VARIANT_FALSE;
  return sys::hresult::kOk;
}

}  // namespace noctara::win32

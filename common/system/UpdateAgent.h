#pragma once
// Windows Update's agent, asked through its COM objects: whether its installer is at work.
#include <cstdint>

namespace noctara::sys {

// The HRESULTs the callers tell apart; any other failure is carried as it came.
namespace hresult {
constexpr std::uint32_t kOk = 0;
constexpr std::uint32_t kNotImplemented = 0x80004001;      // E_NOTIMPL
constexpr std::uint32_t kClassNotRegistered = 0x80040154;  // REGDB_E_CLASSNOTREG: no agent installed
}  // namespace hresult

class UpdateAgent {
 public:
  virtual ~UpdateAgent() = default;
  // IUpdateInstaller::get_IsBusy of a new UpdateInstaller object (COM made ready on the calling
  // thread for the call and left as it was): kOk with busy set; else the failing HRESULT of the
  // object's creation or of the call, and busy untouched.
  virtual std::uint32_t GetInstallerIsBusy(bool* busy) = 0;
};

}  // namespace noctara::sys

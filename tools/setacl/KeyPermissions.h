#pragma once
// Changes to one registry key's access list: a grant of full control that subkeys inherit, and
// the removal of every entry a trustee has on the key itself. Each writes the list only when it
// changes, so running either twice changes nothing the second time.
#include <string>

#include "common/system/System.h"

namespace noctara::setacl {

// KEY_ALL_ACCESS: what "full" control of a key means.
constexpr std::uint32_t kFullControl = 0xF003F;

sys::ErrorCode GrantFullControl(sys::System& system, const std::string& objectName, const std::string& sid);
sys::ErrorCode RemoveTrustee(sys::System& system, const std::string& objectName, const std::string& sid);

}  // namespace noctara::setacl

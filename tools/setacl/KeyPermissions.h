#pragma once
// Changes to one registry key's access list: a grant that subkeys inherit, and the removal of
// every entry a trustee has on the key itself. Each writes the list only when it changes, so
// running either twice changes nothing the second time.
#include <string>

#include "common/system/System.h"

namespace noctara::setacl {

// KEY_ALL_ACCESS: what "full" control of a key means.
constexpr std::uint32_t kFullControl = 0xF003F;
// KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY: what a user needs to keep records below a key.
// Without DELETE, KEY_CREATE_LINK, WRITE_DAC and WRITE_OWNER he can neither put a link where a
// record was nor lock an administrator out.
constexpr std::uint32_t kRecordKeeping = 0x2001F;

// Adds the access to the trustee's inheritable allow entry on the key, making one if needed.
sys::ErrorCode GrantAccess(sys::System& system, const std::string& objectName, const std::string& sid,
                           std::uint32_t access);
sys::ErrorCode RemoveTrustee(sys::System& system, const std::string& objectName, const std::string& sid);

}  // namespace noctara::setacl

#pragma once
// The access lists (DACLs) of registry keys: read and written whole, as GetNamedSecurityInfo and
// SetNamedSecurityInfo do for an object named "MACHINE\SOFTWARE\...". SIDs travel as their
// string form ("S-1-5-4"). The owner and the list of a key already open, as GetSecurityInfo and
// SetSecurityInfo reach them through its handle: for keys below one that users may write, opened
// as themselves and never through a link that a name would follow.
#include <cstdint>
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

namespace acetype {
constexpr std::uint8_t kAllow = 0;  // ACCESS_ALLOWED_ACE_TYPE
constexpr std::uint8_t kDeny = 1;   // ACCESS_DENIED_ACE_TYPE
}  // namespace acetype

namespace aceflag {
constexpr std::uint8_t kContainerInherit = 0x02;  // subkeys, also those created later
constexpr std::uint8_t kInherited = 0x10;         // came from the parent key
}  // namespace aceflag

namespace sid {
inline constexpr const char* kEveryone = "S-1-1-0";
inline constexpr const char* kInteractive = "S-1-5-4";
inline constexpr const char* kLocalSystem = "S-1-5-18";
inline constexpr const char* kAdministrators = "S-1-5-32-544";
}  // namespace sid

struct AccessEntry {
  std::uint8_t type = acetype::kAllow;
  std::uint8_t flags = 0;
  std::uint32_t mask = 0;
  std::string sid;
  bool operator==(const AccessEntry& other) const {
    return type == other.type && flags == other.flags && mask == other.mask && sid == other.sid;
  }
};

// A key's DACL. Not present is the "null DACL": everybody has every right.
struct AccessList {
  bool present = true;
  std::vector<AccessEntry> entries;
};

class RegistrySecurity {
 public:
  virtual ~RegistrySecurity() = default;
  // GetNamedSecurityInfo(SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION). A list holding entries of
  // another kind than allow or deny is refused (ERROR_NOT_SUPPORTED), so that no caller can write
  // it back without them.
  virtual ErrorCode GetKeyAccessList(const std::string& objectName, AccessList* list) = 0;
  // SetNamedSecurityInfo(SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION) with the entries in order.
  virtual ErrorCode SetKeyAccessList(const std::string& objectName, const AccessList& list) = 0;

  // GetSecurityInfo(SE_REGISTRY_KEY, OWNER_SECURITY_INFORMATION) of a key opened with
  // keyaccess::kReadControl.
  virtual ErrorCode GetKeyOwner(Handle key, std::string* ownerSid) = 0;
  // SetSecurityInfo(SE_REGISTRY_KEY, OWNER_SECURITY_INFORMATION) of a key opened with
  // keyaccess::kWriteOwner. The owner must be the caller's user or a group of his token that may
  // own objects (an administrator's Administrators); another is kInvalidOwner.
  virtual ErrorCode SetKeyOwner(Handle key, const std::string& ownerSid) = 0;
  // SetSecurityInfo(SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION) of a key opened with
  // keyaccess::kWriteDac, the entries in order; the parent's inheritable entries still follow.
  virtual ErrorCode SetOpenKeyAccessList(Handle key, const AccessList& list) = 0;
};

}  // namespace noctara::sys

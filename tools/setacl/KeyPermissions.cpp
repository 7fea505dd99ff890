#include "tools/setacl/KeyPermissions.h"

#include <algorithm>

namespace noctara::setacl {
namespace {

bool Inherited(const sys::AccessEntry& entry) { return (entry.flags & sys::aceflag::kInherited) != 0; }

}  // namespace

sys::ErrorCode GrantAccess(sys::System& system, const std::string& objectName, const std::string& sid,
                           std::uint32_t access) {
  sys::AccessList list;
  const sys::ErrorCode read = system.registrySecurity.GetKeyAccessList(objectName, &list);
  if (read != sys::error::kSuccess) return read;
  // Without a list everybody has every right already.
  if (!list.present) return sys::error::kSuccess;

  auto& entries = list.entries;
  const auto same = std::find_if(entries.begin(), entries.end(), [&](const sys::AccessEntry& entry) {
    return entry.type == sys::acetype::kAllow && entry.flags == sys::aceflag::kContainerInherit && entry.sid == sid;
  });
  if (same != entries.end()) {
    // Windows merges a grant into the trustee's entry of the same kind.
    if ((same->mask & access) == access) return sys::error::kSuccess;
    same->mask |= access;
  } else {
    // Entries set on the key itself come before those inherited from its parent.
    const auto firstInherited = std::find_if(entries.begin(), entries.end(), Inherited);
    entries.insert(firstInherited,
                   sys::AccessEntry{sys::acetype::kAllow, sys::aceflag::kContainerInherit, access, sid});
  }
  return system.registrySecurity.SetKeyAccessList(objectName, list);
}

sys::ErrorCode RemoveTrustee(sys::System& system, const std::string& objectName, const std::string& sid) {
  sys::AccessList list;
  const sys::ErrorCode read = system.registrySecurity.GetKeyAccessList(objectName, &list);
  if (read != sys::error::kSuccess) return read;
  auto& entries = list.entries;
  // Inherited entries belong to the parent's list and come back from there.
  const auto kept = std::remove_if(entries.begin(), entries.end(), [&](const sys::AccessEntry& entry) {
    return entry.sid == sid && !Inherited(entry);
  });
  if (kept == entries.end()) return sys::error::kSuccess;
  entries.erase(kept, entries.end());
  return system.registrySecurity.SetKeyAccessList(objectName, list);
}

}  // namespace noctara::setacl

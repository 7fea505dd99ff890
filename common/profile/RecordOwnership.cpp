#include "common/profile/RecordOwnership.h"

#include "common/profile/PowerProfile.h"
#include "common/system/Owned.h"

namespace noctara {

RecordOwnership UserRecordOwnership(sys::System& system, const std::string& userName, const std::string& userSid) {
  sys::OwnedKey key(system.registry);
  const sys::ErrorCode opened = system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, UserProfileKey(userName),
                                                              sys::keyaccess::kReadControl, key.Receive());
  if (opened == sys::error::kFileNotFound || opened == sys::error::kPathNotFound) return RecordOwnership::Absent;
  if (opened != sys::error::kSuccess) return RecordOwnership::Another;
  std::string owner;
  const sys::ErrorCode read = system.registrySecurity.GetKeyOwner(key.get(), &owner);
  if (read != sys::error::kSuccess) return RecordOwnership::Another;
  const bool trusted =
      owner == sys::sid::kAdministrators || owner == sys::sid::kLocalSystem || (!userSid.empty() && owner == userSid);
  return trusted ? RecordOwnership::Users : RecordOwnership::Another;
}

}  // namespace noctara

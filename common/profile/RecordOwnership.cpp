#include "common/profile/RecordOwnership.h"

#include "common/profile/PowerProfile.h"

namespace noctara {

RecordOwnership UserRecordOwnership(sys::System& system, const std::string& userName, const std::string& userSid) {
  sys::Handle key = sys::kNoHandle;
  const sys::ErrorCode opened = system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, UserProfileKey(userName),
                                                              sys::keyaccess::kReadControl, &key);
  if (opened == sys::error::kFileNotFound || opened == sys::error::kPathNotFound) return RecordOwnership::Absent;
  if (opened != sys::error::kSuccess) return RecordOwnership::Another;
  std::string owner;
  const sys::ErrorCode read = system.registrySecurity.GetKeyOwner(key, &owner);
  system.registry.CloseKey(key);
  if (read != sys::error::kSuccess) return RecordOwnership::Another;
  const bool trusted =
      owner == sys::sid::kAdministrators || owner == sys::sid::kLocalSystem || (!userSid.empty() && owner == userSid);
  return trusted ? RecordOwnership::Users : RecordOwnership::Another;
}

}  // namespace noctara

/*
 * Decides whether a user's profile record key may be believed by reading the key's owner SID.
 * ReadRecordOwner opens the key as itself with read-control access and reads the owner. The two
 * public functions then accept Administrators or LocalSystem, or else the user, matched by SID in
 * one and by looked-up account name in the other. Any open or read failure counts as Another, so
 * only the two not-found codes give Absent.
 */
#include "common/profile/RecordOwnership.h"

#include "common/profile/PowerProfile.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"

namespace noctara {
namespace {

// Reads the record's owner: Users when it was read, Absent without a record, Another when the
// record or its owner cannot be read.
RecordOwnership ReadRecordOwner(sys::System& system, const std::string& userName, std::string* owner) {
  sys::OwnedKey key(system.registry);
  const sys::ErrorCode opened = system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, UserProfileKey(userName),
                                                              sys::keyaccess::kReadControl, key.Receive());
  // Both not-found codes mean there is no record.
  if (opened == sys::error::kFileNotFound || opened == sys::error::kPathNotFound) return RecordOwnership::Absent;
  // Any other failure, such as a refused open, makes the record Another.
  if (opened != sys::error::kSuccess) return RecordOwnership::Another;
  const sys::ErrorCode read = system.registrySecurity.GetKeyOwner(key.get(), owner);
  // Users here only means the owner was read; the callers decide whether that owner is accepted.
  return read == sys::error::kSuccess ? RecordOwnership::Users : RecordOwnership::Another;
}

bool SystemOwner(const std::string& owner) {
  return owner == sys::sid::kAdministrators || owner == sys::sid::kLocalSystem;
}

}  // namespace

RecordOwnership UserRecordOwnership(sys::System& system, const std::string& userName, const std::string& userSid) {
  std::string owner;
  const RecordOwnership read = ReadRecordOwner(system, userName, &owner);
  if (read != RecordOwnership::Users) return read;
  // An empty userSid matches nobody, so then only the two system owners are accepted.
  const bool trusted = SystemOwner(owner) || (!userSid.empty() && owner == userSid);
  return trusted ? RecordOwnership::Users : RecordOwnership::Another;
}

RecordOwnership RecordOwnershipByName(sys::System& system, const std::string& userName) {
  std::string owner;
  const RecordOwnership read = ReadRecordOwner(system, userName, &owner);
  // Absent and Another pass straight through, and a system owner is accepted without a lookup.
  if (read != RecordOwnership::Users || SystemOwner(owner)) return read;
  std::string name;
  std::string domain;
  if (system.processes.LookupAccountSid(owner, &name, &domain) != sys::error::kSuccess) return RecordOwnership::Another;
  // Only the account name is compared, without domain and ignoring ASCII case.
  return AsciiLower(name) == AsciiLower(userName) ? RecordOwnership::Users : RecordOwnership::Another;
}

}  // namespace noctara

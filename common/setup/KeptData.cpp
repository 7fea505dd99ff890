#include "common/setup/KeptData.h"

#include <cstring>

#include "Version.h"
#include "common/profile/PowerProfile.h"
#include "common/profile/RecordOwnership.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/Removal.h"
#include "common/system/Owned.h"
#include "common/windows/SystemError.h"

namespace noctara {
namespace {

using sys::ErrorCode;
using ValueNames = std::vector<const char*>;

// Every setting the service reads in each key: those the next installation writes stay as it
// writes them, the others come back.
struct KeptKey {
  const char* key;
  ValueNames values;
};
ValueNames ProfileValues(const char* last) {
  ValueNames names;
  for (const ProfileField& field : kProfileFieldsExternalOrder) names.push_back(field.name);
  names.push_back(last);
  return names;
}
const KeptKey kKeptKeys[] = {
    {schema::kRootKey,
     {schema::kStartService, schema::kLogStart, schema::kAutoShutdown, schema::kIdleMinutes, schema::kShutdownDelay,
      schema::kShutdownCommand, schema::kTrialMode, schema::kExcludedHours, schema::kEnergyReport, schema::kPowerWatts,
      schema::kExcludedPrograms, schema::kSessionIdleMinutes, schema::kSessionHours, schema::kSessionWarningMinutes,
      schema::kSessionAction}},
    {schema::kProfilesKey,
     {schema::kApplyProfiles, schema::kNoSavingProfile, schema::kScreenSaverOffLoggedOut, schema::kScreenSaverOffAlways,
      schema::kLanguage, schema::kInstallationType, schema::kApplyAtLogon, schema::kLogProfiles}},
    {schema::kDefaultProfileKey, ProfileValues(schema::kHibernation)},
    // The running total, and the last order and hibernation, which the next start counts.
    {schema::kSavingsKey, {schema::kMinutesOffTotal, schema::kLastOrderTime, schema::kLastHibernationTime}},
};
// A record holds its eight values and the date it was written.
const ValueNames kRecordValues = ProfileValues(schema::kProfileDate);

// Where a key of the configuration is kept.
std::string KeptPlace(const std::string& key) {
  return schema::kKeptDataKey + key.substr(std::strlen(schema::kRootKey));
}

void Raise(sys::System& system, ErrorCode code) { throw SystemError(system.machine.ErrorMessage(code)); }

// Copies each named value of one key that the other lacks, type and data as they are; the target
// is made at the first. Both are opened as themselves: the records' key is one users may write.
void CopyMissingValues(sys::System& system, const std::string& from, const std::string& to, const ValueNames& names) {
  sys::OwnedKey source(system.registry);
  if (system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, from, sys::keyaccess::kQueryValue, source.Receive()) !=
      sys::error::kSuccess) {
    return;
  }
  sys::OwnedKey target(system.registry);
  for (const char* name : names) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (system.registry.QueryValue(source.get(), name, &type, &data) != sys::error::kSuccess) continue;
    if (!target) {
      const ErrorCode made = system.registry.CreateKeyNoLink(
          sys::RegRoot::LocalMachine, to, sys::keyaccess::kQueryValue | sys::keyaccess::kSetValue, target.Receive());
      if (made != sys::error::kSuccess) Raise(system, made);
    }
    std::uint32_t present = 0;
    if (system.registry.QueryValue(target.get(), name, &present, nullptr) == sys::error::kSuccess) continue;
    const ErrorCode set = system.registry.SetValue(target.get(), name, type, data);
    if (set != sys::error::kSuccess) Raise(system, set);
  }
}

std::vector<std::string> SubkeyNames(sys::System& system, const std::string& key) {
  std::vector<std::string> names;
  sys::OwnedKey open(system.registry);
  if (system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, key, sys::keyaccess::kEnumerateSubKeys,
                                    open.Receive()) != sys::error::kSuccess) {
    return names;
  }
  std::string name;
  while (system.registry.EnumKey(open.get(), static_cast<std::uint32_t>(names.size()), &name) == sys::error::kSuccess) {
    names.push_back(name);
  }
  return names;
}

// "2.0.10.1" as {2, 0, 10, 1}, which compare as versions do; the parts end at anything else.
std::vector<unsigned> VersionParts(const std::string& version) {
  std::vector<unsigned> parts;
  std::size_t at = 0;
  while (at < version.size() && version[at] >= '0' && version[at] <= '9') {
    unsigned part = 0;
    for (; at < version.size() && version[at] >= '0' && version[at] <= '9' && part < 100000; ++at) {
      part = part * 10 + static_cast<unsigned>(version[at] - '0');
    }
    parts.push_back(part);
    if (at >= version.size() || version[at] != '.') break;
    ++at;
  }
  return parts;
}

bool KeyPresent(sys::System& system, const char* key) {
  sys::OwnedKey open(system.registry);
  return system.registry.OpenKey(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, open.Receive()) ==
         sys::error::kSuccess;
}

// A record the administrators can read, made by its user, an administrator or the system.
bool RecordToKeep(sys::System& system, const std::string& userName) {
  if (RecordOwnershipByName(system, userName) != RecordOwnership::Users) return false;
  sys::OwnedKey open(system.registry);
  return system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, UserProfileKey(userName),
                                       sys::keyaccess::kQueryValue, open.Receive()) == sys::error::kSuccess;
}

}  // namespace

KeptData KeepDataForUpgrade(sys::System& system) {
  KeptData result;
  if (!KeyPresent(system, schema::kRootKey)) return result;
  ForgetKeptData(system);
  for (const KeptKey& kept : kKeptKeys) CopyMissingValues(system, kept.key, KeptPlace(kept.key), kept.values);
  for (const std::string& user : SubkeyNames(system, schema::kUsersKey)) {
    if (!RecordToKeep(system, user)) {
      result.recordsLeftOut.push_back(user);
      continue;
    }
    CopyMissingValues(system, UserProfileKey(user), KeptPlace(UserProfileKey(user)), kRecordValues);
  }
  // Last, and also when the configuration held none of the values: the copy is whole once marked.
  if (!WriteString(system, sys::RegRoot::LocalMachine, schema::kKeptDataKey, schema::kKeptByVersion, kNoctaraVersion,
                   LinkRule::OpenLinkItself)) {
    Raise(system, sys::error::kAccessDenied);
  }
  result.kept = true;
  return result;
}

bool KeptDataPresent(sys::System& system) { return KeyPresent(system, schema::kKeptDataKey); }

void RestoreKeptData(sys::System& system) {
  if (!KeptDataPresent(system)) return;
  for (const KeptKey& kept : kKeptKeys) CopyMissingValues(system, KeptPlace(kept.key), kept.key, kept.values);
  for (const std::string& user : SubkeyNames(system, KeptPlace(schema::kUsersKey))) {
    CopyMissingValues(system, KeptPlace(UserProfileKey(user)), UserProfileKey(user), kRecordValues);
  }
}

std::vector<std::string> ForgetKeptData(sys::System& system) {
  return DeleteRegKey(system, sys::RegRoot::LocalMachine, schema::kKeptDataParent, schema::kKeptDataName);
}

std::vector<std::string> ForgetStaleKeptData(sys::System& system) {
  const StoredValue keptBy =
      ReadStoredValue(system, schema::kKeptDataKey, schema::kKeptByVersion, LinkRule::OpenLinkItself);
  if (keptBy.kind == StoredValue::Kind::Text && VersionParts(keptBy.text) > VersionParts(kNoctaraVersion)) return {};
  return ForgetKeptData(system);
}

}  // namespace noctara

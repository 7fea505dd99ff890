/*
 * Reads, fills and writes the eight-timeout power profile. Every loop reaches fields through
 * kProfileFieldsExternalOrder's member pointers, so it works in external order whatever the
 * struct's layout is. Each read passes through FieldValue, which turns any stored value that is
 * not an in-range integer into 0 plus a ProfileFault. The user reader counts a missing value as a
 * fault; the default reader does not. User records sit under kUsersKey plus the name and are
 * opened as the key itself. A write stores the eight values first and the date last, and
 * UserHasProfile tests that date.
 */
#include "common/profile/PowerProfile.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/settings/SettingsInEffect.h"

namespace noctara {
namespace {

// The regional short date and long time; at midnight to the second the date alone.
std::string DateOfWrite(sys::Clock& clock) {
  const sys::LocalTime now = clock.Now();
  std::string text = clock.FormatShortDate(now);
  // Exactly 00:00:00 gives the date alone; 00:00:01 already adds the long time.
  if (now.hour != 0 || now.minute != 0 || now.second != 0) text += " " + clock.FormatLongTime(now);
  return text;
}

// A stored value taken as a field: a four-byte REG_DWORD within the timeouts, or 0 and a fault.
std::int32_t FieldValue(const StoredValue& stored, const char* name, bool missingIsFault,
                        std::vector<ProfileFault>& faults) {
  // Text and Other fall out of the switch to the shared WrongType fault below. An Absent value
  // becomes a fault only when missingIsFault is set.
  switch (stored.kind) {
    case StoredValue::Kind::Absent:
      if (missingIsFault) faults.push_back({name, ProfileFault::Kind::Missing});
      return 0;
    case StoredValue::Kind::Integer:
      // For example 1440 is kept, while 1441 or -5 becomes 0, with the stored number kept in the
      // fault.
      if (IsTimeout(stored.integer)) return stored.integer;
      faults.push_back({name, ProfileFault::Kind::OutOfRange, stored.integer});
      return 0;
    case StoredValue::Kind::Text:
    case StoredValue::Kind::Other:
      break;
  }
  faults.push_back({name, ProfileFault::Kind::WrongType});
  return 0;
}

}  // namespace

// Inclusive range 0..1440, where 0 means never.
bool IsTimeout(std::int32_t minutes) { return minutes >= 0 && minutes <= kLongestTimeoutMinutes; }

// Entry order is the external order: it sets the registry write order, the script's argument order
// and the summary order.
const std::array<ProfileField, 8> kProfileFieldsExternalOrder = {{
    {schema::kMonitorAc, &PowerProfile::Monitor_AC},
    {schema::kMonitorDc, &PowerProfile::Monitor_DC},
    {schema::kDiskAc, &PowerProfile::Disco_AC},
    {schema::kDiskDc, &PowerProfile::Disco_DC},
    {schema::kStandByAc, &PowerProfile::Susp_AC},
    {schema::kStandByDc, &PowerProfile::Susp_DC},
    {schema::kHibernateAc, &PowerProfile::Hib_AC},
    {schema::kHibernateDc, &PowerProfile::Hib_DC},
}};

std::array<std::int32_t, 8> ExternalOrderValues(const PowerProfile& profile) {
  std::array<std::int32_t, 8> values{};
  // values[0] is Monitor_AC even though Disco_AC is the struct's first member.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = profile.*kProfileFieldsExternalOrder[i].value;
  return values;
}

PowerProfile FromExternalOrderValues(const std::array<std::int32_t, 8>& values) {
  PowerProfile profile;
  // The inverse of ExternalOrderValues, through the same table, so a round trip returns the same
  // profile.
  for (std::size_t i = 0; i < values.size(); ++i) profile.*kProfileFieldsExternalOrder[i].value = values[i];
  return profile;
}

// The name is appended as given after a backslash, so a backslash inside it would reach a deeper
// key.
std::string UserProfileKey(const std::string& userName) { return std::string(schema::kUsersKey) + "\\" + userName; }

// Users' records sit below a key that users may write, and the service handles them as the system
// account: each is reached as the key itself, never through a registry link.
bool UserHasProfile(sys::System& system, const std::string& userName) {
  // The date is written last: a record without it was cut off while being written.
  const StoredValue date =
      ReadStoredValue(system, UserProfileKey(userName), schema::kProfileDate, LinkRule::OpenLinkItself);
  // A missing date, an empty text or a value of any other type all count as no record.
  return date.kind == StoredValue::Kind::Text && !date.text.empty();
}

bool UserProfileIsLink(sys::System& system, const std::string& userName) {
  // Only the type of the link value read from the key itself is compared; its content is not
  // looked at.
  return ReadStoredValue(system, UserProfileKey(userName), sys::kLinkValueName, LinkRule::OpenLinkItself).type ==
         sys::regtype::kLink;
}

ProfileRecord ReadUserRecord(sys::System& system, const std::string& userName) {
  ProfileRecord record;
  const std::string key = UserProfileKey(userName);
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    const StoredValue stored = ReadStoredValue(system, key, field.name, LinkRule::OpenLinkItself);
    // true: a user value that is missing is reported as a Missing fault.
    record.profile.*field.value = FieldValue(stored, field.name, true, record.faults);
  }
  return record;
}

PowerProfile ReadUserProfile(sys::System& system, const std::string& userName) {
  // The faults are dropped; only the values, with 0 for each faulty field, remain.
  return ReadUserRecord(system, userName).profile;
}

ProfileRecord ReadDefaultRecord(sys::System& system) {
  ProfileRecord record;
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    // Each value as in effect: a policy's overrides the installer's.
    const StoredValue stored = ReadSettingInEffect(system, schema::kDefaultProfileKey, field.name).value;
    // false: a missing default value is 0 without a fault, while a wrong type or range is still
    // reported.
    record.profile.*field.value = FieldValue(stored, field.name, false, record.faults);
  }
  return record;
}

void FillFromDefaultProfile(sys::System& system, PowerProfile& profile) {
  // The default faults are dropped, so a faulty default field supplies 0.
  const PowerProfile defaults = ReadDefaultRecord(system).profile;
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    // Only zero fields are replaced; for example Monitor_AC 0 with a default of 10 becomes 10. A
    // field set to 0 (never) is replaced the same way, since 0 here cannot be told from unset.
    if (profile.*field.value == 0) profile.*field.value = defaults.*field.value;
  }
}

bool WriteUserProfile(sys::System& system, const std::string& userName, const PowerProfile& profile) {
  // The date text is taken before any value is written.
  const std::string date = DateOfWrite(system.clock);
  const std::string key = UserProfileKey(userName);
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    // The first failed write stops the loop. Values already written stay, and the date is not
    // written, so UserHasProfile treats the record as absent.
    if (!WriteDword(system, sys::RegRoot::LocalMachine, key, field.name, profile.*field.value,
                    LinkRule::OpenLinkItself)) {
      return false;
    }
  }
  // Written last, after all eight values succeeded; its result is the function's result.
  return WriteString(system, sys::RegRoot::LocalMachine, key, schema::kProfileDate, date, LinkRule::OpenLinkItself);
}

std::string ProfileSummary(const PowerProfile& profile) {
  // The result looks like "...: [<name>, 10], [<name>, 5], ...", with the separator empty before
  // the first entry only.
  std::string text = "Parámetros del perfil de ahorro energético: ";
  const char* separator = "";
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    text += separator;
    text += "[" + std::string(field.name) + ", " + std::to_string(profile.*field.value) + "]";
    separator = ", ";
  }
  return text;
}

}  // namespace noctara

#include "common/PowerProfile.h"

#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/SettingsInEffect.h"

namespace noctara {
namespace {

// The regional short date and long time; at midnight to the second the date alone.
std::string DateOfWrite(sys::Clock& clock) {
  const sys::LocalTime now = clock.Now();
  std::string text = clock.FormatShortDate(now);
  if (now.hour != 0 || now.minute != 0 || now.second != 0) text += " " + clock.FormatLongTime(now);
  return text;
}

}  // namespace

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
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = profile.*kProfileFieldsExternalOrder[i].value;
  return values;
}

PowerProfile FromExternalOrderValues(const std::array<std::int32_t, 8>& values) {
  PowerProfile profile;
  for (std::size_t i = 0; i < values.size(); ++i) profile.*kProfileFieldsExternalOrder[i].value = values[i];
  return profile;
}

std::string UserProfileKey(const std::string& userName) { return std::string(schema::kUsersKey) + "\\" + userName; }

// Users' records sit below a key that users may write, and the service handles them as the system
// account: each is reached as the key itself, never through a registry link.
bool UserHasProfile(sys::System& system, const std::string& userName) {
  // The date is written last: a record without it was cut off while being written.
  const StoredValue date =
      ReadStoredValue(system, UserProfileKey(userName), schema::kProfileDate, LinkRule::OpenLinkItself);
  return date.kind == StoredValue::Kind::Text && !date.text.empty();
}

bool UserProfileIsLink(sys::System& system, const std::string& userName) {
  return ReadStoredValue(system, UserProfileKey(userName), sys::kLinkValueName, LinkRule::OpenLinkItself).type ==
         sys::regtype::kLink;
}

PowerProfile ReadUserProfile(sys::System& system, const std::string& userName) {
  PowerProfile profile;
  const std::string key = UserProfileKey(userName);
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    profile.*field.value = ReadStoredValue(system, key, field.name, LinkRule::OpenLinkItself).integer;
  }
  return profile;
}

void FillFromDefaultProfile(sys::System& system, PowerProfile& profile) {
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    std::int32_t& value = profile.*field.value;
    if (value != 0) continue;
    // Each value as in effect: a policy's overrides the installer's.
    const StoredValue stored = ReadSettingInEffect(system, schema::kDefaultProfileKey, field.name).value;
    value = stored.kind == StoredValue::Kind::Integer ? stored.integer : 0;
  }
}

PowerProfile ReadDefaultProfile(sys::System& system) {
  PowerProfile profile;
  FillFromDefaultProfile(system, profile);
  return profile;
}

bool WriteUserProfile(sys::System& system, const std::string& userName, const PowerProfile& profile) {
  const std::string date = DateOfWrite(system.clock);
  const std::string key = UserProfileKey(userName);
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    if (!WriteDword(system, sys::RegRoot::LocalMachine, key, field.name, profile.*field.value,
                    LinkRule::OpenLinkItself)) {
      return false;
    }
  }
  return WriteString(system, sys::RegRoot::LocalMachine, key, schema::kProfileDate, date, LinkRule::OpenLinkItself);
}

std::string ProfileSummary(const PowerProfile& profile) {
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

/*
 * Finds the Group Policy key that mirrors one of the service's own keys, and reads a value from it
 * first, falling back to the own key.
 */
#include "common/settings/SettingsInEffect.h"

#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"

namespace noctara {

std::string PolicyKeyFor(const std::string& ownKey) {
  // Key names ignore letter case, as Windows compares them.
  const std::string own = AsciiLower(ownKey);
  // Both sides are lowered, so "\SOFTWARE\qlm\NOCTARA" still matches the root key.
  const auto same = [&own](const char* key) { return own == AsciiLower(key); };
  if (same(schema::kRootKey)) return schema::kPolicyRootKey;
  if (same(schema::kProfilesKey)) return schema::kPolicyProfilesKey;
  if (same(schema::kDefaultProfileKey)) return schema::kPolicyDefaultProfileKey;
  return "";
}

SettingInEffect ReadSettingInEffect(sys::System& system, const std::string& ownKey, const std::string& valueName) {
  const std::string policyKey = PolicyKeyFor(ownKey);
  if (!policyKey.empty()) {
    StoredValue policy = ReadStoredValue(system, policyKey, valueName);
    // Only an absent policy value falls through: a policy value of the wrong type (Other) still
    // wins.
    if (policy.kind != StoredValue::Kind::Absent) return {policy, SettingSource::Policy};
  }
  // Reported as Own even when both keys lack the value.
  return {ReadStoredValue(system, ownKey, valueName), SettingSource::Own};
}

}  // namespace noctara

#pragma once
// The settings in effect: a value under the policy keys overrides the same value in the
// service's own keys, one value at a time; a value the policies lack is read from the own keys.
#include <string>

#include "common/settings/RegistryAccess.h"
#include "common/system/System.h"

namespace noctara {

enum class SettingSource { Policy, Own };

struct SettingInEffect {
  StoredValue value;  // Absent when neither key holds it
  SettingSource source = SettingSource::Own;
};

// The policy key that mirrors one of the own keys (root, profiles, default profile); empty text for
// any other key, which no policy covers.
std::string PolicyKeyFor(const std::string& ownKey);

// ownKey is one of the own keys, below HKEY_LOCAL_MACHINE.
SettingInEffect ReadSettingInEffect(sys::System& system, const std::string& ownKey, const std::string& valueName);

}  // namespace noctara

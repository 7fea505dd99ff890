#include "service/SettingsWatch.h"

#include <algorithm>

#include "common/settings/RegistrySchema.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"

namespace noctara {
namespace {

// The key itself when it exists, else its nearest ancestor that does; empty when none opens.
std::string NearestExisting(sys::Registry& registry, std::string path) {
  for (;;) {
    sys::OwnedKey key(registry);
    if (registry.OpenKey(sys::RegRoot::LocalMachine, path, sys::keyaccess::kNotify, key.Receive()) ==
        sys::error::kSuccess) {
      return path;
    }
    const std::size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos || cut == 0) return "";
    path.resize(cut);
  }
}

}  // namespace

SettingsWatch::SettingsWatch(sys::System& system, std::function<void()> changed)
    : system_(system), changed_(std::move(changed)) {}

SettingsWatch::~SettingsWatch() { End(); }

void SettingsWatch::Arm() {
  using namespace schema;
  End();
  for (const char* own : {kRootKey, kProfilesKey, kDefaultProfileKey}) Watch(own, sys::keychange::kLastSet);
  std::vector<std::string> watched;
  for (const char* policy : {kPolicyRootKey, kPolicyProfilesKey, kPolicyDefaultProfileKey}) {
    const std::string nearest = NearestExisting(system_.registry, policy);
    if (nearest.empty() || std::find(watched.begin(), watched.end(), AsciiLower(nearest)) != watched.end()) continue;
    watched.push_back(AsciiLower(nearest));
    // Its subkeys' names too: the policy keys below it may be made next.
    Watch(nearest, sys::keychange::kLastSet | sys::keychange::kName);
  }
}

void SettingsWatch::Watch(const std::string& path, std::uint32_t filter) {
  sys::OwnedKey key(system_.registry);
  if (system_.registry.OpenKey(sys::RegRoot::LocalMachine, path, sys::keyaccess::kNotify, key.Receive()) !=
      sys::error::kSuccess) {
    return;
  }
  sys::Handle watch = sys::kNoHandle;
  if (system_.registry.WatchKey(key.get(), false, filter, changed_, &watch) != sys::error::kSuccess) return;
  keys_.push_back(std::move(key));
  watches_.push_back(watch);
}

void SettingsWatch::End() {
  // The waits first, each after its call under way: closing a key signals its notification.
  for (sys::Handle watch : watches_) system_.registry.EndKeyWatch(watch);
  keys_.clear();
  watches_.clear();
}

}  // namespace noctara

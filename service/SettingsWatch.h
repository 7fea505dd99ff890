#pragma once
// Tells of a change to the settings as it happens: the values of the service's own three keys
// (not their subkeys, where users' records and the service's own record are written), and for
// each policy key the nearest key that exists, so that Group Policy's making of the policy keys
// is seen too. Each change is told once; Arm watches again.
#include <functional>
#include <vector>

#include "common/system/Owned.h"
#include "common/system/System.h"

namespace noctara {

class SettingsWatch {
 public:
  // changed is called on a thread of the system's pool: it must only hand the news on.
  SettingsWatch(sys::System& system, std::function<void()> changed);
  ~SettingsWatch();
  SettingsWatch(const SettingsWatch&) = delete;
  SettingsWatch& operator=(const SettingsWatch&) = delete;

  // Ends the watches there are and watches the keys as they are now. A key that cannot be
  // opened or watched is left out.
  void Arm();
  // Ends every watch and closes its key.
  void End();

 private:
  void Watch(const std::string& path, std::uint32_t filter);

  sys::System& system_;
  std::function<void()> changed_;
  std::vector<sys::OwnedKey> keys_;
  std::vector<sys::Handle> watches_;
};

}  // namespace noctara

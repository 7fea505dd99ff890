#include "common/Removal.h"

#include "common/Text.h"

namespace noctara {
namespace {

// Deletes the subkey of an open parent with everything below it: its own subkeys first, from
// the last index to the first, then the key itself.
void DeleteKeyTree(sys::Registry& registry, sys::RegRoot root, const std::string& path, sys::Handle parent,
                   const std::string& subkey) {
  sys::Handle key = sys::kNoHandle;
  if (registry.OpenKey(root, path, sys::keyaccess::kAllAccess, &key) == sys::error::kSuccess) {
    std::uint32_t count = 0;
    std::string name;
    while (registry.EnumKey(key, count, &name) == sys::error::kSuccess) ++count;
    for (std::uint32_t index = count; index-- > 0;) {
      if (registry.EnumKey(key, index, &name) == sys::error::kSuccess) {
        DeleteKeyTree(registry, root, JoinPath(path, name), key, name);
      }
    }
    registry.CloseKey(key);
  }
  registry.DeleteKey(parent, subkey);
}

}  // namespace

void DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent, const std::string& subkey) {
  sys::Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(root, parent, sys::keyaccess::kAllAccess, &handle) != sys::error::kSuccess) return;
  DeleteKeyTree(system.registry, root, JoinPath(parent, subkey), handle, subkey);
  system.registry.CloseKey(handle);
}

void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value) {
  sys::Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(root, key, sys::keyaccess::kAllAccess, &handle) != sys::error::kSuccess) return;
  system.registry.DeleteValue(handle, value);
  system.registry.CloseKey(handle);
}

bool DeleteFolder(sys::System& system, const std::string& folder) {
  // A relative or empty path would be taken from wherever the process happens to stand.
  if (!IsAbsolutePath(folder)) return false;
  return system.shell.DeleteWithShell(folder, sys::fof::kNoConfirmation | sys::fof::kFilesOnly) == 0;
}

}  // namespace noctara

#include "common/Removal.h"

#include "common/Text.h"

namespace noctara {
namespace {

// What deleting a key tree needs of each key in it.
constexpr std::uint32_t kTreeKeyAccess = sys::keyaccess::kEnumerateSubKeys | sys::keyaccess::kDelete;

// Deletes the subkey of an open parent with everything below it: its own subkeys first, from the
// last index to the first, then the key itself. Each key is opened as itself, relative to its
// parent: a link (which a user may leave among his records) is deleted as a link and never
// descended through, so its target stays whatever it is.
void DeleteKeyTree(sys::Registry& registry, sys::Handle parent, const std::string& subkey) {
  sys::Handle key = sys::kNoHandle;
  if (registry.OpenKey(parent, subkey, sys::keyoption::kOpenLink, kTreeKeyAccess, &key) != sys::error::kSuccess) {
    return;
  }
  std::uint32_t count = 0;
  std::string name;
  while (registry.EnumKey(key, count, &name) == sys::error::kSuccess) ++count;
  for (std::uint32_t index = count; index-- > 0;) {
    if (registry.EnumKey(key, index, &name) == sys::error::kSuccess) DeleteKeyTree(registry, key, name);
  }
  registry.DeleteOpenKey(key);
  registry.CloseKey(key);
}

}  // namespace

void DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent, const std::string& subkey) {
  sys::Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(root, parent, sys::keyaccess::kAllAccess, &handle) != sys::error::kSuccess) return;
  DeleteKeyTree(system.registry, handle, subkey);
  system.registry.CloseKey(handle);
}

void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value) {
  sys::Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(root, key, sys::keyaccess::kAllAccess, &handle) != sys::error::kSuccess) return;
  system.registry.DeleteValue(handle, value);
  system.registry.CloseKey(handle);
}

bool DeleteFolder(sys::System& system, const std::string& folder) {
  // A relative or empty path would be taken from wherever the process happens to stand, and a
  // NUL would make the shell's list of two folders out of one.
  if (!IsAbsolutePath(folder) || HasControlCharacter(folder)) return false;
  return system.shell.DeleteWithShell(folder, sys::fof::kNoConfirmation | sys::fof::kFilesOnly) == 0;
}

}  // namespace noctara

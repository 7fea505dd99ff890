#include "common/setup/Removal.h"

#include <utility>

#include "common/system/Owned.h"
#include "common/text/Text.h"

namespace noctara {
namespace {

// What deleting a key tree needs of each key in it.
constexpr std::uint32_t kTreeKeyAccess = sys::keyaccess::kEnumerateSubKeys | sys::keyaccess::kDelete;

std::string RootName(sys::RegRoot root) {
  return root == sys::RegRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// One deletion of a key tree, and the take-ownership privilege it enabled for the keys it had to
// take over, given up again at its end.
class TreeDeletion {
 public:
  explicit TreeDeletion(sys::System& system) : system_(system), token_(system.processes) {}
  ~TreeDeletion() {
    if (token_) system_.processes.AdjustTokenPrivilege(token_.get(), sys::privilege::kTakeOwnership, false);
  }
  TreeDeletion(const TreeDeletion&) = delete;
  TreeDeletion& operator=(const TreeDeletion&) = delete;

  // Deletes the subkey of an open parent (named name) with everything below it: its own subkeys
  // first, from the last index to the first, then the key itself. Each key is opened as itself,
  // relative to its parent: a link (which a user may leave among his records) is deleted as a link
  // and never descended through, so its target stays whatever it is.
  void Delete(sys::Handle parent, const std::string& subkey, const std::string& name) {
    sys::Registry& registry = system_.registry;
    sys::OwnedKey key(registry);
    sys::ErrorCode opened = registry.OpenKey(parent, subkey, sys::keyoption::kOpenLink, kTreeKeyAccess, key.Receive());
    if (opened == sys::error::kAccessDenied && TakeOver(parent, subkey, name)) {
      opened = registry.OpenKey(parent, subkey, sys::keyoption::kOpenLink, kTreeKeyAccess, key.Receive());
    }
    if (opened != sys::error::kSuccess) return;
    std::uint32_t count = 0;
    std::string child;
    while (registry.EnumKey(key.get(), count, &child) == sys::error::kSuccess) ++count;
    for (std::uint32_t index = count; index-- > 0;) {
      if (registry.EnumKey(key.get(), index, &child) == sys::error::kSuccess) {
        Delete(key.get(), child, name + "\\" + child);
      }
    }
    registry.DeleteOpenKey(key.get());
  }

  std::vector<std::string> takenOver;

 private:
  // The Administrators made owner of the key, then given full control of it (the owner may always
  // change the list); true when both were done. Taking the ownership counts as taking it over.
  bool TakeOver(sys::Handle parent, const std::string& subkey, const std::string& name) {
    if (!TakeOwnershipEnabled()) return false;
    sys::Registry& registry = system_.registry;
    sys::OwnedKey key(registry);
    if (registry.OpenKey(parent, subkey, sys::keyoption::kOpenLink, sys::keyaccess::kWriteOwner, key.Receive()) !=
        sys::error::kSuccess) {
      return false;
    }
    const sys::ErrorCode owned = system_.registrySecurity.SetKeyOwner(key.get(), sys::sid::kAdministrators);
    if (owned != sys::error::kSuccess) return false;
    takenOver.push_back(name);
    if (registry.OpenKey(parent, subkey, sys::keyoption::kOpenLink, sys::keyaccess::kWriteDac, key.Receive()) !=
        sys::error::kSuccess) {
      return false;
    }
    const sys::AccessList administratorsOnly{
        true, {{sys::acetype::kAllow, 0, sys::keyaccess::kAllAccess, sys::sid::kAdministrators}}};
    return system_.registrySecurity.SetOpenKeyAccessList(key.get(), administratorsOnly) == sys::error::kSuccess;
  }

  // Enabled once, at the first key that needs it.
  bool TakeOwnershipEnabled() {
    if (token_) return true;
    if (refused_) return false;
    sys::OwnedHandle token(system_.processes);
    if (system_.processes.OpenProcessToken(sys::kCurrentProcess,
                                           sys::tokenaccess::kAdjustPrivileges | sys::tokenaccess::kQuery,
                                           token.Receive()) != sys::error::kSuccess ||
        system_.processes.AdjustTokenPrivilege(token.get(), sys::privilege::kTakeOwnership, true) !=
            sys::error::kSuccess) {
      refused_ = true;
      return false;
    }
    token_ = std::move(token);
    return true;
  }

  sys::System& system_;
  sys::OwnedHandle token_;  // the process's, with the privilege enabled
  bool refused_ = false;                // the privilege cannot be had: no key is taken over
};

}  // namespace

std::vector<std::string> DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent,
                                      const std::string& subkey) {
  sys::OwnedKey handle(system.registry);
  if (system.registry.OpenKey(root, parent, sys::keyaccess::kAllAccess, handle.Receive()) != sys::error::kSuccess) {
    return {};
  }
  std::string name = RootName(root);
  for (const char* part : {parent.c_str(), subkey.c_str()}) {
    const std::string text = part;
    const std::size_t start = text.find_first_not_of('\\');
    if (start != std::string::npos) name += "\\" + text.substr(start);
  }
  TreeDeletion deletion(system);
  deletion.Delete(handle.get(), subkey, name);
  return std::move(deletion.takenOver);
}

void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value) {
  sys::OwnedKey handle(system.registry);
  if (system.registry.OpenKey(root, key, sys::keyaccess::kAllAccess, handle.Receive()) != sys::error::kSuccess) return;
  system.registry.DeleteValue(handle.get(), value);
}

bool DeleteFolder(sys::System& system, const std::string& folder) {
  // A relative or empty path would be taken from wherever the process happens to stand, and a
  // NUL would make the shell's list of two folders out of one.
  if (!IsAbsolutePath(folder) || HasControlCharacter(folder)) return false;
  return system.shell.DeleteWithShell(folder, sys::fof::kNoConfirmation | sys::fof::kFilesOnly) == 0;
}

}  // namespace noctara

#pragma once
// Removing what an installation left: registry keys with their subkeys, single values, folders.
// Each is silent: what cannot be deleted stays.
#include <string>
#include <vector>

#include "common/system/System.h"

namespace noctara {

// Deletes parent\subkey with everything below it, depth first; nothing when the parent is missing.
// A key in the tree that refuses the deletion its access (one a user made below the records' key
// is his, and he may deny everyone, administrators and the system included) is taken over first,
// as an administrator or the system may: with the take-ownership privilege the Administrators
// become its owner, then they are given full control of it. Returns the keys taken over, named
// from the root ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), in the order met.
std::vector<std::string> DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent,
                                      const std::string& subkey);
void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value);
// The folder and everything in it, without a question and without the recycle bin. A path that
// is not absolute or holds a control character is refused (false) and nothing is deleted.
bool DeleteFolder(sys::System& system, const std::string& folder);

}  // namespace noctara

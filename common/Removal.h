#pragma once
// Removing what an installation left: registry keys with their subkeys, single values, folders.
// Each is silent: what cannot be deleted stays.
#include <string>

#include "common/system/System.h"

namespace noctara {

// Deletes parent\subkey with everything below it, depth first; nothing when the parent is missing.
void DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent, const std::string& subkey);
void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value);
// The folder and everything in it, without a question and without the recycle bin. A path that
// is not absolute or holds a control character is refused (false) and nothing is deleted.
bool DeleteFolder(sys::System& system, const std::string& folder);

}  // namespace noctara

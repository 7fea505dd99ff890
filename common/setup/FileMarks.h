#pragma once
// Marks a copied file brings from where it came: read-only from a CD or a read-only share, and the
// "downloaded" zone mark of a kit from the internet, which makes Windows ask before every start.
#include <string>

#include "common/system/System.h"

namespace noctara {

// Clears the read-only attribute, so that the file can be replaced or deleted; nothing when the
// file is not there or not read-only.
void ClearReadOnly(sys::System& system, const std::string& path);
// Deletes the file's Zone.Identifier stream; nothing when it has none.
void DropDownloadMark(sys::System& system, const std::string& path);

}  // namespace noctara

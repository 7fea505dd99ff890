#pragma once
// Where the installation puts things and where it takes them from.
#include <string>

#include "common/system/System.h"

namespace noctara::installer {

// The kit the files are copied from: the installer's own folder, with a backslash at its end.
// Raises SystemError when the program's path is not known.
std::string SourceFolder(sys::System& system);

// Creates the folder and every missing parent; failures go unreported.
void CreateFolderTree(sys::System& system, const std::string& folder);

}  // namespace noctara::installer

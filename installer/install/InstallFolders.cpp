#include "installer/install/InstallFolders.h"

namespace noctara::installer {

std::string SourceFolder(sys::System& system) {
  const std::string folder = system.files.GetCurrentDirectory();
  return folder.empty() || folder.back() != '\\' ? folder + "\\" : folder;
}

void CreateFolderTree(sys::System& system, const std::string& folder) {
  // Each parent in turn, from the first one below the drive or share.
  for (std::size_t end = folder.find('\\', 3); end != std::string::npos; end = folder.find('\\', end + 1)) {
    if (end > 0 && folder[end - 1] != '\\') system.files.CreateDirectory(folder.substr(0, end));
  }
  system.files.CreateDirectory(folder);
}

}  // namespace noctara::installer

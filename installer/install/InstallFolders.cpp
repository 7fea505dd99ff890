#include "InstallFolders.h"

#include "SystemError.h"
#include "SystemQueries.h"
#include "Text.h"

namespace noctara::installer {

std::string ProgramFolder(sys::System& system) {
  const std::string programFiles = GetProgramFilesDir(system);
  if (!IsAbsolutePath(programFiles)) throw SystemError(system.machine.ErrorMessage(sys::error::kBadPathname));
  return JoinPath(programFiles, "QLM\\Noctara");
}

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

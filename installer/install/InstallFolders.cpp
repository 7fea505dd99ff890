#include "installer/install/InstallFolders.h"

#include "common/text/Text.h"
#include "common/windows/SystemError.h"

namespace noctara::installer {

std::string SourceFolder(sys::System& system) {
  // Never the current folder: an installer started from a prompt elsewhere would install, as a
  // system service, whatever lies there under the kit's names.
  const std::string program = system.files.GetModuleFileName();
  const std::size_t end = program.rfind('\\');
  if (end == std::string::npos || !IsAbsolutePath(program)) {
    throw SystemError("No se encuentra la carpeta del instalador: " + program);
  }
  return program.substr(0, end + 1);
}

void CreateFolderTree(sys::System& system, const std::string& folder) {
  // Each parent in turn, from the first one below the drive or share.
  for (std::size_t end = folder.find('\\', 3); end != std::string::npos; end = folder.find('\\', end + 1)) {
    if (end > 0 && folder[end - 1] != '\\') system.files.CreateDirectory(folder.substr(0, end));
  }
  system.files.CreateDirectory(folder);
}

}  // namespace noctara::installer

#include "common/InstalledPlaces.h"

#include "common/RegistryAccess.h"
#include "common/SystemError.h"
#include "common/SystemQueries.h"
#include "common/Text.h"

namespace noctara {

std::string ProgramFolder(sys::System& system) {
  const std::string programFiles = GetProgramFilesDir(system);
  if (!IsAbsolutePath(programFiles)) throw SystemError(system.machine.ErrorMessage(sys::error::kBadPathname));
  return JoinPath(programFiles, "QLM\\Noctara");
}

std::string StartMenuFolder(sys::System& system) {
  std::string programs = RegistryString(system, "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                        "Common Programs");
  if (programs.empty()) programs = system.shell.CommonProgramsFolder();
  // A folder built from empty text would land relative to wherever the program stands.
  if (programs.empty()) return "";
  return JoinPath(programs, kShortcutFolderName);
}

}  // namespace noctara

/*
 * Builds the two places an installation uses: the program folder under Program Files, which raises
 * SystemError unless that folder is a full path, and the shortcut folder under the common programs
 * folder. The common programs folder is taken from the registry first, then from the shell, and
 * the result is empty when neither qualifies.
 */
#include "common/setup/InstalledPlaces.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"

namespace noctara {

std::string ProgramFolder(sys::System& system) {
  const std::string programFiles = GetProgramFilesDir(system);
  if (!IsAbsolutePath(programFiles)) throw SystemError(system.machine.ErrorMessage(sys::error::kBadPathname));
  return JoinPath(programFiles, "QLM\\Noctara");
}

std::string StartMenuFolder(sys::System& system) {
  std::string programs = RegistryString(system, schema::kShellFoldersKey, schema::kCommonPrograms);
  const auto usable = [](const std::string& folder) { return IsAbsolutePath(folder) && !HasControlCharacter(folder); };
  // The shell is asked only when the registry value fails the check, so a usable registry value
  // always wins over the shell's answer.
  if (!usable(programs)) programs = system.shell.CommonProgramsFolder();
  // A folder built from empty or relative text would land wherever the program stands.
  if (!usable(programs)) return "";
  return JoinPath(programs, kShortcutFolderName);
}

}  // namespace noctara

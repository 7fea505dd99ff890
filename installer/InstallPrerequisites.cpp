#include "installer/InstallPrerequisites.h"

#include "common/setup/InstalledPlaces.h"
#include "common/setup/ServiceOperations.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"

namespace noctara::installer {

Prerequisite CheckPrerequisites(sys::System& system) {
  if (!IsSupportedWindows(system)) return Prerequisite::UnsupportedRelease;
  if (!IsAdministrator(system)) return Prerequisite::NotAdministrator;
  if (!ServiceAbsent(system)) return Prerequisite::ServicePresent;
  if (KitInProgramFolder(system)) return Prerequisite::KitInProgramFolder;
  return Prerequisite::Met;
}

namespace {

// The kit's folder or one of its parents is the program folder itself, however either is spelt:
// a short name, a subst drive or a junction leads to the same folder.
bool SameFolderOnThePath(sys::Files& files, std::string kit, const std::string& folder) {
  sys::FileIdentity programFolder;
  if (!files.GetFileIdentity(folder, &programFolder)) return false;
  // A drive's root with its backslash: "N:" alone is the drive's current folder.
  if (kit.size() == 2 && kit[1] == ':') kit += '\\';
  for (;;) {
    sys::FileIdentity at;
    if (files.GetFileIdentity(kit, &at) && at == programFolder) return true;
    const std::size_t cut = kit.rfind('\\');
    if (cut == std::string::npos || kit.size() <= 3) return false;  // the root was the last to look at
    kit.resize(cut == 2 ? 3 : cut);
  }
}

}  // namespace

bool KitInProgramFolder(sys::System& system) {
  const std::string program = system.files.GetModuleFileName();
  const std::string kit = program.substr(0, program.rfind('\\'));
  std::string folder;
  try {
    folder = ProgramFolder(system);
  } catch (const SystemError&) {
    return false;  // no program folder to be inside; the installation itself says why
  }
  if (SameFolderOnThePath(system.files, kit, folder)) return true;
  // Spelt alike: on a folder boundary, the package's staging folder "Noctara-paquete" beside it
  // is not inside.
  const std::string lowerKit = AsciiLower(kit);
  const std::string lowerFolder = AsciiLower(folder);
  return lowerKit == lowerFolder || lowerKit.rfind(lowerFolder + "\\", 0) == 0;
}

}  // namespace noctara::installer

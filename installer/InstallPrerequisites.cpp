#include "installer/InstallPrerequisites.h"

#include "common/InstalledPlaces.h"
#include "common/ServiceOperations.h"
#include "common/SystemError.h"
#include "common/SystemQueries.h"
#include "common/Text.h"

namespace noctara::installer {

Prerequisite CheckPrerequisites(sys::System& system) {
  if (!IsSupportedWindows(system)) return Prerequisite::UnsupportedRelease;
  if (!IsAdministrator(system)) return Prerequisite::NotAdministrator;
  if (!ServiceAbsent(system)) return Prerequisite::ServicePresent;
  if (KitInProgramFolder(system)) return Prerequisite::KitInProgramFolder;
  return Prerequisite::Met;
}

bool KitInProgramFolder(sys::System& system) {
  const std::string program = system.files.GetModuleFileName();
  const std::string kit = AsciiLower(program.substr(0, program.rfind('\\')));
  std::string folder;
  try {
    folder = AsciiLower(ProgramFolder(system));
  } catch (const SystemError&) {
    return false;  // no program folder to be inside; the installation itself says why
  }
  // On a folder boundary: the package's staging folder "Noctara-paquete" beside it is not inside.
  return kit == folder || kit.rfind(folder + "\\", 0) == 0;
}

}  // namespace noctara::installer

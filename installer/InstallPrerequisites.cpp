#include "installer/InstallPrerequisites.h"

#include "common/ServiceOperations.h"
#include "common/SystemQueries.h"

namespace noctara::installer {

Prerequisite CheckPrerequisites(sys::System& system) {
  if (!IsSupportedWindows(system)) return Prerequisite::UnsupportedRelease;
  if (!IsAdministrator(system)) return Prerequisite::NotAdministrator;
  if (!ServiceAbsent(system)) return Prerequisite::ServicePresent;
  return Prerequisite::Met;
}

}  // namespace noctara::installer

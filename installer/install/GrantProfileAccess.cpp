/*
 * Runs the permission tool once for each grant in installation::kGrants that applies to this
 * Windows version, waiting on each run and returning every outcome in order.
 */
#include "installer/install/GrantProfileAccess.h"

#include "common/setup/InstallationParts.h"

namespace noctara::installer {

std::vector<ProgramOutcome> GrantProfileAccess(sys::System& system, const ProgramStyle& style, WindowsVersion version,
                                               const std::string& permissionTool) {
  std::vector<ProgramOutcome> runs;
  for (const installation::Grant& grant : installation::kGrants) {
    // The type plays no part in a grant.
    if (!installation::Includes(grant.when, InstallationType::Classroom, version)) continue;
    // GrantLine builds this grant's arguments. A failed run is only recorded and does not stop the
    // loop.
    runs.push_back(RunAndWait(system, style, permissionTool, installation::GrantLine(grant)));
  }
  return runs;
}

}  // namespace noctara::installer

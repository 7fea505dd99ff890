#include "installer/install/SessionRunValues.h"

#include "common/setup/InstallationParts.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"

namespace noctara::installer {

void WriteRunValues(sys::System& system, const InstallerSettings& settings, const std::string& programFolder) {
  for (const installation::RunValue& value : installation::kRunValues) {
    // The release plays no part in a Run value.
    if (!installation::Includes(value.when, settings.type, kWindows7)) continue;
    WriteString(system, sys::RegRoot::LocalMachine, schema::kRunKey, value.name,
                installation::RunCommand(value, programFolder));
  }
}

}  // namespace noctara::installer

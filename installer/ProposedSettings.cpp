#include "installer/ProposedSettings.h"

namespace noctara::installer {

PowerProfile ProposedProfile() {
  PowerProfile profile;
  profile.Monitor_AC = 10;
  profile.Monitor_DC = 5;
  profile.Disco_AC = 15;
  profile.Disco_DC = 10;
  profile.Susp_AC = 20;
  profile.Susp_DC = 15;
  profile.Hib_AC = 30;
  profile.Hib_DC = 20;
  return profile;
}

// A classroom empties between lessons; an office is left for longer stretches in the day.
std::int32_t ProposedShutdownMinutes(InstallationType type) { return type == InstallationType::Office ? 30 : 15; }

}  // namespace noctara::installer

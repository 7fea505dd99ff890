#pragma once
// The service's configuration as it was read: one value, replaced whole when the settings are
// read again, never changed field by field.
#include <cstdint>
#include <string>
#include <vector>

#include "common/profile/PowerProfile.h"
#include "common/settings/ExcludedHours.h"

namespace noctara {

struct ServiceSettings {
  bool ServiceEnabled = false;
  bool LogStart = false;
  bool AutoShutdown = false;
  std::int32_t IdleMinutes = 0;
  std::int32_t ShutdownDelayMinutes = 0;  // as configured
  std::string ShutdownCommand;
  // The notice the order gives: the configured minutes, capped, in seconds.
  std::int32_t NoticeSeconds = 0;
  bool TrialMode = false;  // say when the order would be given, and give none
  ExcludedHours NoShutdownHours;
  std::string NoShutdownHoursText;  // as configured, for the settings event
  // Programs whose running keeps the PC on, by file name; and the text they were read from.
  std::vector<std::string> ExcludedPrograms;
  std::string ExcludedProgramsText;
  bool EnergyReport = false;
  std::int32_t PowerDraw = 0;  // watts
  bool ApplyProfiles = false;
  bool ApplyAtLogon = false;
  bool NoSavingInClassrooms = false;
  bool LogProfiles = false;
  std::string Installation;
  PowerProfile DefaultProfile;
};

}  // namespace noctara

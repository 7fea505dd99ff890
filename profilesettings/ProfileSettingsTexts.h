#pragma once
// The texts the profile tool's window and the installer's settings page share, by id.
#include "common/text/Language.h"

namespace noctara::profilesettings {

enum class TextId {
  Caption,
  ShutdownGroup,       // GP1
  ShutdownAfter,       // GP1E1
  Minutes,             // GP1E4 and every E4, E8
  NobodyLoggedOn,      // GP1E5
  ProfileGroup,        // GP2
  MonitorGroup,        // GPMon
  MonitorAfter,        // GPMonE1
  OnBatteryOff,        // GPMonE5, GPDiscoE5
  DiskGroup,           // GPDisco
  DiskAfter,           // GPDiscoE1
  StandbyGroup,        // GPSusp
  StandbyAfter,        // GPSuspE1
  OnBatteryStandby,    // GPSuspE5
  HibernateGroup,      // GPHib
  HibernateAfter,      // GPHibE1
  OnBatteryHibernate,  // GPHibE5
  Restore,             // BRest
  // The one message for every failed validation: below, lowest bound, above, highest bound,
  // intervals, a carriage return, reminder.
  InvalidBelow,
  InvalidAbove,
  InvalidIntervals,
  InvalidReminder,
  Count
};

const char* Text(TextId id, Language language);

}  // namespace noctara::profilesettings

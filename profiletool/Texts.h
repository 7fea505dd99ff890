#pragma once
// Everything the profile tool's window says, in Spanish and in Valencian.
#include "common/Language.h"

namespace noctara::profiletool {

struct WindowTexts {
  const char* caption;
  const char* shutdownGroup;       // GP1
  const char* shutdownAfter;       // GP1E1
  const char* minutes;             // GP1E4 and every E4, E8
  const char* nobodyLoggedOn;      // GP1E5
  const char* profileGroup;        // GP2
  const char* monitorGroup;        // GPMon
  const char* monitorAfter;        // GPMonE1
  const char* onBatteryOff;        // GPMonE5, GPDiscoE5
  const char* diskGroup;           // GPDisco
  const char* diskAfter;           // GPDiscoE1
  const char* standbyGroup;        // GPSusp
  const char* standbyAfter;        // GPSuspE1
  const char* onBatteryStandby;    // GPSuspE5
  const char* hibernateGroup;      // GPHib
  const char* hibernateAfter;      // GPHibE1
  const char* onBatteryHibernate;  // GPHibE5
  const char* restore;             // BRest
  const char* exit;                // BVolver
  const char* saveAndExit;         // BCont

  // Start-up checks.
  const char* notInstalled;
  const char* classroom;
  const char* serviceDisabled;
  const char* profilesDisabled;
  const char* maximumAvailability;
  const char* noHibernation;

  // The one message for every failed save: below, lowest bound, above, highest bound, intervals,
  // a carriage return, reminder.
  const char* invalidBelow;
  const char* invalidAbove;
  const char* invalidIntervals;
  const char* invalidReminder;
};

const WindowTexts& TextsFor(Language language);

}  // namespace noctara::profiletool

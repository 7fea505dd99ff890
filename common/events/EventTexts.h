#pragma once
// What the service writes to the event log, and the report reads back: each event's sentence,
// whole, with "{}" where a value stands (fill and read them with common/text/Sentence.h), and
// the parts that fill them. The service speaks Spanish only.
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/text/TextTable.h"

namespace noctara {

// A sentence an event begins with: the report takes a text that opens as one of these for ours.
enum class EventText {
  // Start-up.
  Starting,
  Version,          // the version
  OperatingSystem,  // the Windows release's name
  MustStop,
  AutoShutdownOff,
  ProfilesOff,
  ConfigurationLoaded,
  ConfigurationReread,
  SilentStart,
  ExcludedHoursInvalid,  // the value as stored
  RegistryReadFailure,   // the key
  SettingWrongType,      // the value's name, the value taken
  SettingOutOfRange,     // the value's name, the value stored, the value taken
  SettingsInUse,         // automatic shutdown, idle minutes, notice, trial mode, hours without shutdown, savings report
  NoticeLimit,           // the notice's minutes
  // The monitor loop.
  Stopping,
  ShutdownOrdered,
  TrialShutdown,
  Logon,  // the user
  Woken,
  ServiceError,  // the failure
  // The shutdown command and why it did not start.
  Command,         // the command, its arguments
  Error,           // an EventPart of the shell's, a command error below, or the system's failure
  CommandRefused,  // the command
  CommandExitCode,
  CommandNotEnded,
  ShutdownAborted,
  SessionListUnavailable,
  // The order followed to its end, and what keeps a PC on.
  OrderWithdrawn,  // a Withdrawn part
  OrderWatched,
  ShutdownScheduledElsewhere,
  Busy,         // a Busy part
  BusyTooLong,  // a Busy part
  UpdateUnknown,
  // The energy saved: each followed by EventPart::SavingsTotal, but SavingsNotStored and
  // SavingsTotalUnreadable.
  SavingsStop,  // the hours off
  SavingsClockBack,
  SavingsNotSwitchedOff,
  SavingsGapTooLong,
  SavingsNotStored,  // the failure
  SavingsTotalUnreadable,
  // The logon profile.
  ScriptAltered,
  UserHasProfile,    // the user
  UserIsNew,         // the user
  UserRecordIsLink,  // the user
  UserRecordFaults,  // the user, the faults joined by FaultSeparator
  RecordOfAnother,   // the user
  WrongInstallationType,
  Count
};

// The words that fill an event's sentence.
enum class EventPart {
  Minute,   // the minutes, one
  Minutes,  // the minutes
  NoHours,
  Yes,
  No,
  ShellOutOfResources,
  ShellFileNotFound,
  ShellPathNotFound,
  ShellAccessDenied,
  ShellBadExecutable,
  ShellSharingViolation,
  ShellBadAssociation,
  ShellDdeError,
  ShellUnknown,
  WithdrawnStop,
  WithdrawnPause,
  WithdrawnDisabled,
  WithdrawnWake,
  BusyInstaller,
  BusyUpdate,
  BusyKeepAwake,
  BusyProgram,      // the program
  SavingsTotal,     // the hours off in all, the kWh, the watts
  FaultMissing,     // the value's name
  FaultWrongType,   // the value's name
  FaultOutOfRange,  // the value's name, the value stored, the longest time
  FaultSeparator,
  Count
};

const char* TextOf(EventText id);
const char* TextOf(EventPart id);
// The sentence or part with its placeholders filled, in order, by the values.
std::string TextOf(EventText id, std::initializer_list<std::string_view> values);
std::string TextOf(EventPart id, std::initializer_list<std::string_view> values);

}  // namespace noctara

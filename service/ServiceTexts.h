#pragma once
// Everything the service says: its events and the boxes of its registration. The service speaks
// Spanish only, so each entry carries its Spanish text in both language columns.
#include "common/TextTable.h"

namespace noctara {

enum class ServiceText {
  // Start-up.
  Starting,
  VersionPrefix,
  OperatingSystemPrefix,
  MustStop,
  AutoShutdownOff,
  ProfilesOff,
  ConfigurationLoaded,
  ConfigurationReread,
  SilentStart,
  ExcludedHoursInvalidPrefix,
  ExcludedHoursInvalidSuffix,
  RegistryReadFailurePrefix,
  SettingPrefix,
  SettingWrongType,
  SettingOutOfRange,
  SettingsAutoShutdown,
  SettingsIdleMinutes,
  Minute,
  Minutes,
  SettingsNotice,
  SettingsTrialMode,
  SettingsExcludedHours,
  SettingsNoHours,
  SettingsReport,
  Yes,
  No,
  NoticeLimitPrefix,
  NoticeLimitSuffix,
  // The monitor loop.
  Stopping,
  ShutdownOrdered,
  TrialShutdown,
  LogonPrefix,
  Woken,
  ServiceErrorPrefix,
  // The shutdown command and why it did not start.
  CommandPrefix,
  ErrorPrefix,
  ShellOutOfResources,
  ShellFileNotFound,
  ShellPathNotFound,
  ShellAccessDenied,
  ShellBadExecutable,
  ShellSharingViolation,
  ShellBadAssociation,
  ShellDdeError,
  ShellUnknown,
  CommandRefusedPrefix,
  CommandRefusedSuffix,
  CommandExitCodePrefix,
  CommandNotEnded,
  ShutdownAborted,
  SessionListUnavailable,
  // The order followed to its end, and what keeps a PC on.
  OrderWithdrawnPrefix,
  WithdrawnStop,
  WithdrawnPause,
  WithdrawnDisabled,
  WithdrawnWake,
  OrderWatched,
  ShutdownScheduledElsewhere,
  BusyPrefix,
  BusyTooLongPrefix,
  BusyInstaller,
  BusyUpdate,
  BusyKeepAwake,
  BusyProgramPrefix,
  UpdateUnknown,
  // The energy saved.
  SavingsStopPrefix,
  SavingsStopSuffix,
  SavingsClockBack,
  SavingsNotSwitchedOff,
  SavingsGapTooLong,
  SavingsTotalPrefix,
  SavingsTotalMiddle,
  SavingsTotalSuffix,
  SavingsWattsSuffix,
  SavingsNotStored,
  SavingsTotalUnreadable,
  // The logon profile.
  ScriptAltered,
  UserPrefix,
  UserHasProfileSuffix,
  UserIsNewSuffix,
  UserRecordIsLinkSuffix,
  UserRecordFaultsSuffix,
  FaultMissing,
  FaultWrongType,
  FaultOutOfRange,
  FaultSeparator,
  RecordOfAnotherPrefix,  // followed by the user's name
  RecordOfAnotherSuffix,
  WrongInstallationType,
  // PCs left logged on.
  SessionWarnPrefix,  // followed by the minutes
  SessionWarnMiddle,  // followed by the user
  SessionWarnHibernateSuffix,
  SessionWarnSwitchOffSuffix,
  SessionPostponedPrefix,  // followed by the user
  SessionPostponedHibernateSuffix,
  SessionPostponedSwitchOffSuffix,
  SessionWarningCancelled,
  SessionHibernatePrefix,  // followed by the user
  SessionSwitchOffPrefix,
  SessionOpenSuffix,
  SessionHibernatedPrefix,  // followed by the hours
  SessionHibernatedSuffix,
  SessionHibernationUnavailable,
  SessionHibernationFailedPrefix,
  SessionPipeSquatted,
  // Registration boxes.
  BoxCaption,
  Installed,
  NotInstalledPrefix,
  Uninstalled,
  NotUninstalledPrefix,
  Count
};

const char* TextOf(ServiceText id);

}  // namespace noctara

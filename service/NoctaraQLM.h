#pragma once
// The service object: its settings, loaded once at start, and the state of the monitor loop.
// Every field belongs to the service thread; nothing here is locked.
#include <cstdint>
#include <optional>
#include <string>

#include "common/ExcludedHours.h"
#include "common/PowerProfile.h"
#include "common/SystemError.h"
#include "common/system/System.h"
#include "service/ServiceControlQueue.h"

namespace noctara {

enum EventType : std::uint16_t { kEventError = 1, kEventWarning = 2, kEventInformation = 4 };

class TNoctaraQLM {
 public:
  // Also makes the system's failed registry reads information events of this service.
  TNoctaraQLM(sys::System& system, ServiceControlQueue& controls);
  ~TNoctaraQLM();
  TNoctaraQLM(const TNoctaraQLM&) = delete;
  TNoctaraQLM& operator=(const TNoctaraQLM&) = delete;

  // Loads the configuration; always sets started.
  void ServiceStart(bool& started);
  // The monitor loop: returns when the service thread is told to end.
  void ServiceExecute();
  // Sets stopped; the loop notices the stop request at its next test.
  void ServiceStop(bool& stopped);
  // The order: the command with -s -f -t and the notice in seconds. True when it ran and ended
  // with exit code 0; every failure is an error event.
  bool IssueShutdownCommand();
  // The same command with -a: withdraws an order whose notice runs.
  bool AbortShutdownCommand();
  // One event: source "NoctaraQLM", id 1, category 0, the text as its one insertion string.
  void WriteEventLog(const std::string& text, EventType type);

  sys::System& System() { return system_; }

  // Settings.
  bool ServiceEnabled = false;
  bool LogStart = false;
  bool AutoShutdown = false;
  std::int32_t IdleMinutes = 0;
  std::int32_t ShutdownDelayMinutes = 0;
  std::string ShutdownCommand;
  bool TrialMode = false;  // say when the order would be given, and give none
  ExcludedHours NoShutdownHours;
  std::string NoShutdownHoursText;  // as configured, for the settings event
  bool EnergyReport = false;
  std::int32_t PowerDraw = 0;  // watts
  bool ApplyProfiles = false;
  bool ApplyAtLogon = false;
  bool NoSavingInClassrooms = false;
  bool LogProfiles = false;
  std::string Installation;
  PowerProfile DefaultProfile;

  // Working state.
  PowerProfile NoSavingProfile;
  PowerProfile UserProfile;
  std::string CurrentUser;
  std::string PreviousUser;

 private:
  std::int64_t Now();
  void ReadShutdownExtras();
  // Settings as stored: absent gives 0 or empty text as ever; a value of the wrong type is said
  // in a warning naming it and the value taken instead (a number written as text is taken, any
  // other wrong value gives whenUnreadable).
  std::int32_t IntegerSetting(const std::string& key, const char* name, std::int32_t whenUnreadable = 0);
  std::string TextSetting(const std::string& key, const char* name);
  void WrongType(const char* name, const std::string& taken);
  void OutOfRange(const char* name, const std::string& stored, const std::string& taken);
  // The settings the monitor works with, in one sentence.
  std::string SettingsInEffect() const;
  void ReportEnergySaved();
  // The energy record refused by the registry: said, and the service goes on.
  void SavingsNotStored(const SystemError& error);
  // The order when the idle minutes are up: the command, or in trial mode only its event.
  void GiveShutdownOrder();
  // Now, or the moment an order given now would switch the machine off, in the excluded hours.
  bool InExcludedHours();
  std::int32_t ShutdownDelaySeconds() const;
  bool RunShutdownCommand(const std::string& arguments);
  // The idle time is up: a last look at the session list, then the order.
  void IdleTimeUp();
  // While an order's notice runs: withdrawn when somebody logs on, forgotten when it has run out.
  void WatchNotice();
  // The second opinion on nobody: true when the session list shows a user. A list that cannot be
  // had is said once a run and shows nobody.
  bool SessionListShowsSomebody();
  // A pass long after the one before it on the tick count: the machine slept in between.
  void NoticeSleep();
  // The machine woke up (seen by either route): the idle minutes count from now.
  void Woken();
  // The end of a pass: waits out the rest of its second, handling every control code that comes.
  void HandleRequests(std::int64_t passStart);
  void HandleRequest(std::uint32_t control);
  void Stop();
  // Holds the service thread until a continue or a stop request arrives.
  void Pause();

  sys::System& system_;
  ServiceControlQueue& controls_;
  // The tick count from which the minutes without a user are counted: a clock set forward or
  // back moves it not.
  std::uint64_t IdleSince = 0;
  bool userPresent_ = false;
  // The tick count at which the order given switches the machine off, while its notice runs.
  std::optional<std::uint64_t> noticeEnds_;
  bool sessionListUnavailableSaid_ = false;
  bool terminated_ = false;
  std::uint32_t lastPassTick_ = 0;
  // A wake reported by both routes, or by two power events, is one wake.
  std::uint32_t lastWakeTick_ = 0;
  bool wokenBefore_ = false;
};

}  // namespace noctara

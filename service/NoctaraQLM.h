#pragma once
// The service object: its settings, loaded at start, and the state of the monitor loop.
// Everything here belongs to the service thread; nothing is locked.
#include <cstdint>
#include <optional>
#include <string>

#include "common/SystemError.h"
#include "common/system/System.h"
#include "service/ServiceControlQueue.h"
#include "service/ServiceSettings.h"
#include "service/SettingsWatch.h"

namespace noctara {

enum EventType : std::uint16_t { kEventError = 1, kEventWarning = 2, kEventInformation = 4 };

class TNoctaraQLM {
 public:
  // watch, when given, is armed when the loop begins and again at each reread, before the settings
  // are read.
  TNoctaraQLM(sys::System& system, ServiceControlQueue& controls, SettingsWatch* watch = nullptr);
  TNoctaraQLM(const TNoctaraQLM&) = delete;
  TNoctaraQLM& operator=(const TNoctaraQLM&) = delete;

  // Loads the configuration; the service then runs (a disabled one ends at once in ServiceExecute).
  void ServiceStart();
  // The monitor loop: returns when the service thread is told to end.
  void ServiceExecute();
  // The order: the command with -s -f -t and the notice in seconds. True when it ran and ended
  // with exit code 0; every failure is an error event.
  bool IssueShutdownCommand();
  // The same command with -a: withdraws an order whose notice runs.
  bool AbortShutdownCommand();
  // One event: source "NoctaraQLM", id 1, category 0, the text as its one insertion string.
  void WriteEventLog(const std::string& text, EventType type);

  sys::System& System() { return system_; }
  const ServiceSettings& Settings() const { return settings_; }
  // The idle shutdown is armed: configured, and no order given since (or the one given withdrawn).
  bool ShutdownArmed() const { return settings_.AutoShutdown && !orderGiven_; }

 private:
  std::int64_t Now();
  // Everything but log_inicio, from the values in effect (a policy's, else the service's own). A
  // value that cannot be read takes its value in fallback, and is said.
  void ReadSettings(ServiceSettings& next, const ServiceSettings& fallback);
  void ReadShutdownExtras(ServiceSettings& next, const ServiceSettings& fallback);
  // The settings read again between two passes, the monitor's state kept. A service now disabled
  // stops as one started disabled does.
  void RereadSettings();
  // Settings as in effect: absent gives 0 or empty text as ever; a value of the wrong type is said
  // in a warning naming it and the value taken instead (a number written as text is taken, any
  // other wrong value gives whenUnreadable).
  std::int32_t IntegerSetting(const std::string& key, const char* name, std::int32_t whenUnreadable);
  bool FlagSetting(const std::string& key, const char* name, bool whenUnreadable);
  std::string TextSetting(const std::string& key, const char* name, const std::string& whenUnreadable);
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
  SettingsWatch* watch_;
  // The tick count from which the minutes without a user are counted: a clock set forward or
  // back moves it not.
  std::uint64_t IdleSince = 0;
  bool userPresent_ = false;
  // The tick count at which the order given switches the machine off, while its notice runs.
  std::optional<std::uint64_t> noticeEnds_;
  bool sessionListUnavailableSaid_ = false;
  bool terminated_ = false;
  ServiceSettings settings_;
  // The one order of a run has been given (or, in trial mode, said); a withdrawn order is not.
  bool orderGiven_ = false;
  std::uint32_t lastPassTick_ = 0;
  // A wake reported by both routes, or by two power events, is one wake.
  std::uint32_t lastWakeTick_ = 0;
  bool wokenBefore_ = false;
};

}  // namespace noctara

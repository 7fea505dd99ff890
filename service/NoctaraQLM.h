#pragma once
// The service object: its settings, loaded once at start, and the state of the monitor loop.
// Every field belongs to the service thread; nothing here is locked.
#include <cstdint>
#include <string>

#include "common/PowerProfile.h"
#include "common/SystemError.h"
#include "common/system/System.h"
#include "service/ExcludedHours.h"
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
  // True when the shell started the command.
  bool IssueShutdownCommand();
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
  void ReportEnergySaved();
  // The energy record refused by the registry: said, and the service goes on.
  void SavingsNotStored(const SystemError& error);
  // The order when the idle minutes are up: the command, or in trial mode only its event.
  void GiveShutdownOrder();
  bool InExcludedHours();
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
  // Local time (LocalMilliseconds) from which the minutes without a user are counted.
  std::int64_t IdleSince = 0;
  bool terminated_ = false;
  std::uint32_t lastPassTick_ = 0;
  // A wake reported by both routes, or by two power events, is one wake.
  std::uint32_t lastWakeTick_ = 0;
  bool wokenBefore_ = false;
};

}  // namespace noctara

#pragma once
// The service object: its settings, loaded once at start, and the state of the monitor loop.
// Every field belongs to the service thread; nothing here is locked.
#include <cstdint>
#include <string>

#include "common/PowerProfile.h"
#include "service/ServiceControlQueue.h"
#include "common/system/System.h"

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
  void IssueShutdownCommand();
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
};

}  // namespace noctara

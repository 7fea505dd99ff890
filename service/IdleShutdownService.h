#pragma once
// The service object: its settings, read at start and again on a change, and the monitor loop
// that wires the pass's facts to the shutdown decision and carries out its answers.
// Everything here belongs to the service thread; nothing is locked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/system/System.h"
#include "common/windows/SystemError.h"
#include "service/ServiceControlQueue.h"
#include "service/ServiceEventLog.h"
#include "service/ServiceSettings.h"
#include "service/ServiceSettingsReader.h"
#include "service/SettingsWatch.h"
#include "service/ShutdownDecision.h"

namespace noctara {

// How the shutdown command ended. Refused: with the one exit code that is no failure of ours
// (another program's shutdown already scheduled, for the order; no shutdown in progress, for the
// abort). Failed: said as an error event. NotEnded: still running after the bounded wait.
enum class CommandOutcome { Done, Refused, NotEnded, Failed };

class IdleShutdownService : private SecondLook {
 public:
  // watch, when given, is armed when the loop begins and again at each reread, before the settings
  // are read.
  IdleShutdownService(sys::System& system, ServiceControlQueue& controls, SettingsWatch* watch = nullptr);
  IdleShutdownService(const IdleShutdownService&) = delete;
  IdleShutdownService& operator=(const IdleShutdownService&) = delete;

  // Loads the configuration; the service then runs (a disabled one ends at once in ServiceExecute).
  void ServiceStart();
  // The monitor loop: returns when the service thread is told to end.
  void ServiceExecute();
  // The order: the command with -s -f -t and the notice in seconds.
  CommandOutcome IssueShutdownCommand();
  // The same command with -a: withdraws an order whose notice runs.
  CommandOutcome AbortShutdownCommand();
  void WriteEventLog(const std::string& text, EventType type) { events_.Write(text, type); }

  sys::System& System() { return system_; }
  const ServiceSettings& Settings() const { return settings_; }
  // The idle shutdown is armed: configured, and no order given since (or the one given withdrawn).
  bool ShutdownArmed() const { return decision_.Armed(); }

 private:
  // The facts asked for once the idle time is up and while a notice runs.
  bool SessionListShowsSomebody() override;
  bool InExcludedHours() override;
  std::vector<BusyReason> BusyReasons() override;

  std::int64_t Now();
  std::uint64_t Tick() { return system_.clock.GetTickCount64(); }
  // The settings read again between two passes, the monitor's state kept. A service now disabled
  // withdraws its order and stops as one started disabled does.
  void RereadSettings();
  void ConfigureDecision();
  // The settings the monitor works with, in one sentence.
  std::string SettingsInEffect() const;
  void ReportEnergySaved();
  // The energy record refused by the registry: said, and the service goes on.
  void SavingsNotStored(const SystemError& error);

  void CarryOut(const Decision& decision);
  void SayBusy(const Decision& decision);
  // The order when the idle minutes are up: the command, or in trial mode only its event.
  void GiveShutdownOrder();
  // The order whose notice runs, withdrawn: said, and forgotten by the energy record.
  void WithdrawOrder(AbortCause cause);
  CommandOutcome RunShutdownCommand(const std::string& arguments, std::uint32_t refusalCode);
  // A pass long after the one before it on the tick count: the machine slept in between.
  void NoticeSleep();
  // The machine woke up (seen by either route).
  void Woken();
  // The end of a pass: waits out the rest of its second, handling every control code that comes.
  void HandleRequests(std::int64_t passStart);
  void HandleRequest(std::uint32_t control);
  // A stop of the service withdraws its order; the system's own shutdown does not.
  void Stop(bool systemShutdown);
  // Holds the service thread until a continue or a stop request arrives.
  void Pause();

  sys::System& system_;
  ServiceControlQueue& controls_;
  SettingsWatch* watch_;
  ServiceEventLog events_;
  ServiceSettingsReader reader_;
  ServiceSettings settings_;
  ShutdownDecision decision_;
  bool userPresent_ = false;
  bool sessionListUnavailableSaid_ = false;
  bool updateUnknownSaid_ = false;
  bool terminated_ = false;
  std::uint32_t lastPassTick_ = 0;
  // A wake reported by both routes, or by two power events, is one wake.
  std::uint32_t lastWakeTick_ = 0;
  bool wokenBefore_ = false;
};

}  // namespace noctara

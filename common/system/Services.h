#pragma once
// The service control manager, seen from a client: open, create, delete, query, start, control.
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

namespace scm {
constexpr std::uint32_t kManagerConnect = 0x0001;
constexpr std::uint32_t kManagerCreateService = 0x0002;
constexpr std::uint32_t kManagerAllAccess = 0xF003F;

constexpr std::uint32_t kQueryConfig = 0x0001;
constexpr std::uint32_t kChangeConfig = 0x0002;
constexpr std::uint32_t kQueryStatus = 0x0004;
constexpr std::uint32_t kStart = 0x0010;
constexpr std::uint32_t kStop = 0x0020;
constexpr std::uint32_t kPauseContinue = 0x0040;
constexpr std::uint32_t kDelete = 0x10000;
constexpr std::uint32_t kServiceAllAccess = 0xF01FF;

constexpr std::uint32_t kWin32OwnProcess = 0x10;
constexpr std::uint32_t kAutoStart = 2;
constexpr std::uint32_t kDemandStart = 3;
constexpr std::uint32_t kDisabled = 4;
constexpr std::uint32_t kErrorNormal = 1;

constexpr std::uint32_t kStopped = 1;
constexpr std::uint32_t kStartPending = 2;
constexpr std::uint32_t kStopPending = 3;
constexpr std::uint32_t kRunning = 4;
constexpr std::uint32_t kContinuePending = 5;
constexpr std::uint32_t kPausePending = 6;
constexpr std::uint32_t kPaused = 7;

constexpr std::uint32_t kControlStop = 1;
constexpr std::uint32_t kControlPause = 2;
constexpr std::uint32_t kControlContinue = 3;
constexpr std::uint32_t kControlInterrogate = 4;
constexpr std::uint32_t kControlShutdown = 5;
constexpr std::uint32_t kControlParamChange = 6;
constexpr std::uint32_t kControlPowerEvent = 0x0D;

// SC_ACTION_RESTART: what the SCM does when the service fails.
constexpr std::uint32_t kActionRestart = 1;
// SetServiceStatus's exit code for a failure the service names by its own code.
constexpr std::uint32_t kServiceSpecificError = 1066;

constexpr std::uint32_t kAcceptStop = 0x1;
constexpr std::uint32_t kAcceptPauseContinue = 0x2;
constexpr std::uint32_t kAcceptShutdown = 0x4;
constexpr std::uint32_t kAcceptParamChange = 0x8;
constexpr std::uint32_t kAcceptPowerEvent = 0x40;
}  // namespace scm

struct ServiceStatus {
  std::uint32_t serviceType = 0;
  std::uint32_t currentState = 0;
  std::uint32_t controlsAccepted = 0;
  std::uint32_t win32ExitCode = 0;
  std::uint32_t serviceSpecificExitCode = 0;
  std::uint32_t checkPoint = 0;
  std::uint32_t waitHint = 0;
};

struct FailureAction {
  std::uint32_t type = 0;
  std::uint32_t delayMilliseconds = 0;
};

// SERVICE_FAILURE_ACTIONS without a reboot message or a command.
struct FailureActions {
  std::uint32_t resetPeriodSeconds = 0;
  std::vector<FailureAction> actions;
};

struct ServiceConfig {
  std::string serviceName;
  std::string displayName;
  std::uint32_t serviceType = 0;
  std::uint32_t startType = 0;
  std::uint32_t errorControl = 0;
  std::string binaryPath;
  std::string loadOrderGroup;
  std::string dependencies;
  std::string account;  // empty: LocalSystem
};

class Services {
 public:
  virtual ~Services() = default;
  // Failures return kNoHandle or false; the reason is the last error (Machine::GetLastError).
  virtual Handle OpenSCManager(const std::string& machine, std::uint32_t access) = 0;
  virtual Handle OpenService(Handle manager, const std::string& name, std::uint32_t access) = 0;
  virtual Handle CreateService(Handle manager, const ServiceConfig& config, std::uint32_t access) = 0;
  virtual bool DeleteService(Handle service) = 0;
  virtual bool QueryServiceStatus(Handle service, ServiceStatus* status) = 0;
  virtual bool QueryServiceConfig(Handle service, ServiceConfig* config) = 0;
  virtual bool StartService(Handle service) = 0;
  // A refusal because the service is not active or cannot take the control still sets status.
  virtual bool ControlService(Handle service, std::uint32_t control, ServiceStatus* status) = 0;
  virtual bool CloseServiceHandle(Handle handle) = 0;
  // ChangeServiceConfig2(SERVICE_CONFIG_FAILURE_ACTIONS); restart actions need a handle opened
  // with the right to start the service as well.
  virtual bool ChangeFailureActions(Handle service, const FailureActions& actions) = 0;
  // ChangeServiceConfig2(SERVICE_CONFIG_FAILURE_ACTIONS_FLAG): the actions also for a stop
  // reported with an exit code other than 0. Vista on; XP fails with ERROR_INVALID_LEVEL.
  virtual bool ChangeFailureActionsFlag(Handle service, bool onStopWithError) = 0;
};

}  // namespace noctara::sys

#pragma once
// A service control manager with state machines: a start or stop passes through its pending
// state for as many status queries as the service is told to take, with checkpoints and hints.
#include <map>
#include <string>
#include <vector>

#include "tests/fake/FakeKernel.h"
#include "common/system/Services.h"

namespace noctara::fake {

class FakeServices : public sys::Services {
 public:
  explicit FakeServices(FakeKernel& kernel) : kernel_(kernel) {}

  struct Service {
    sys::ServiceConfig config;
    sys::ServiceStatus status;
    // How a start or a stop goes: the statuses that successive queries report after the
    // request; the last one stays. Empty: the service reaches the end state at once.
    std::vector<sys::ServiceStatus> startScript;
    std::vector<sys::ServiceStatus> stopScript;
    bool refusesStart = false;
    // Status queries that succeed before every further one fails (a manager that went away);
    // -1: none fails.
    int queriesBeforeFailure = -1;
    bool deleted = false;
    sys::FailureActions failureActions;
    bool failureActionsOnStopWithError = false;
  };
  std::map<std::string, Service> services;  // by lower-cased name
  bool managerRefused = false;
  // Rights a caller lacks on every service (OpenService fails when it asks for any of them).
  std::uint32_t deniedServiceAccess = 0;
  // XP: the failure-actions flag is a level the SCM does not know.
  bool failureActionsFlagUnknown = false;

  Service& Install(const std::string& name, std::uint32_t state = sys::scm::kStopped);
  Service* Find(const std::string& name);

  sys::Handle OpenSCManager(const std::string& machine, std::uint32_t access) override;
  sys::Handle OpenService(sys::Handle manager, const std::string& name, std::uint32_t access) override;
  sys::Handle CreateService(sys::Handle manager, const sys::ServiceConfig& config, std::uint32_t access) override;
  bool DeleteService(sys::Handle service) override;
  bool QueryServiceStatus(sys::Handle service, sys::ServiceStatus* status) override;
  bool QueryServiceConfig(sys::Handle service, sys::ServiceConfig* config) override;
  bool StartService(sys::Handle service) override;
  bool ControlService(sys::Handle service, std::uint32_t control, sys::ServiceStatus* status) override;
  bool CloseServiceHandle(sys::Handle handle) override;
  bool ChangeFailureActions(sys::Handle service, const sys::FailureActions& actions) override;
  bool ChangeFailureActionsFlag(sys::Handle service, bool onStopWithError) override;

 private:
  struct Opened {
    std::string name;
    std::uint32_t access;
    std::vector<sys::ServiceStatus> pending;  // statuses still to report
  };
  Opened* OpenedService(sys::Handle handle);
  bool Fail(sys::ErrorCode code);
  FakeKernel& kernel_;
  std::map<sys::Handle, Opened> opened_;
};

}  // namespace noctara::fake

#include "tests/fake/FakeServices.h"

#include "common/text/Text.h"

namespace noctara::fake {

bool FakeServices::Fail(sys::ErrorCode code) {
  kernel_.lastError = code;
  return false;
}

FakeServices::Service& FakeServices::Install(const std::string& name, std::uint32_t state) {
  Service& service = services[AsciiLower(name)];
  service.config.serviceName = name;
  service.config.displayName = name;
  service.config.serviceType = sys::scm::kWin32OwnProcess;
  service.status.serviceType = sys::scm::kWin32OwnProcess;
  service.status.currentState = state;
  return service;
}

FakeServices::Service* FakeServices::Find(const std::string& name) {
  auto it = services.find(AsciiLower(name));
  return it == services.end() || it->second.deleted ? nullptr : &it->second;
}

FakeServices::Opened* FakeServices::OpenedService(sys::Handle handle) {
  auto it = opened_.find(handle);
  if (it == opened_.end() || !kernel_.IsOpen(handle, HandleKind::Service)) return nullptr;
  return &it->second;
}

sys::Handle FakeServices::OpenSCManager(const std::string& machine, std::uint32_t access) {
  kernel_.Record("OpenSCManager '" + machine + "' " + Hex(access));
  if (managerRefused) {
    Fail(sys::error::kAccessDenied);
    return sys::kNoHandle;
  }
  return kernel_.Open(HandleKind::Manager);
}

sys::Handle FakeServices::OpenService(sys::Handle manager, const std::string& name, std::uint32_t access) {
  kernel_.Record("OpenService " + name + " " + Hex(access));
  if (!kernel_.IsOpen(manager, HandleKind::Manager)) {
    Fail(sys::error::kInvalidHandle);
    return sys::kNoHandle;
  }
  if (!Find(name)) {
    Fail(sys::error::kServiceDoesNotExist);
    return sys::kNoHandle;
  }
  if (access & deniedServiceAccess) {
    Fail(sys::error::kAccessDenied);
    return sys::kNoHandle;
  }
  const sys::Handle handle = kernel_.Open(HandleKind::Service);
  opened_[handle] = Opened{AsciiLower(name), access, {}};
  return handle;
}

sys::Handle FakeServices::CreateService(sys::Handle manager, const sys::ServiceConfig& config, std::uint32_t access) {
  kernel_.Record("CreateService " + config.serviceName + " " + Hex(access));
  if (!kernel_.IsOpen(manager, HandleKind::Manager)) {
    Fail(sys::error::kInvalidHandle);
    return sys::kNoHandle;
  }
  if (Find(config.serviceName)) {
    Fail(sys::error::kServiceExists);
    return sys::kNoHandle;
  }
  Service& service = services[AsciiLower(config.serviceName)];
  service = Service();
  service.config = config;
  service.status.serviceType = config.serviceType;
  service.status.currentState = sys::scm::kStopped;
  service.refusesStart = config.startType == sys::scm::kDisabled;
  const sys::Handle handle = kernel_.Open(HandleKind::Service);
  opened_[handle] = Opened{AsciiLower(config.serviceName), access, {}};
  return handle;
}

bool FakeServices::DeleteService(sys::Handle handle) {
  kernel_.Record("DeleteService");
  Opened* opened = OpenedService(handle);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  if (!(opened->access & sys::scm::kDelete)) return Fail(sys::error::kAccessDenied);
  Service* service = Find(opened->name);
  if (!service) return Fail(1072);  // ERROR_SERVICE_MARKED_FOR_DELETE
  service->deleted = true;
  return true;
}

bool FakeServices::QueryServiceStatus(sys::Handle handle, sys::ServiceStatus* status) {
  kernel_.Record("QueryServiceStatus");
  Opened* opened = OpenedService(handle);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  if (!(opened->access & sys::scm::kQueryStatus)) return Fail(sys::error::kAccessDenied);
  Service& service = services.at(opened->name);
  if (service.queriesBeforeFailure == 0) return Fail(sys::error::kInvalidHandle);
  if (service.queriesBeforeFailure > 0) --service.queriesBeforeFailure;
  if (!opened->pending.empty()) {
    service.status = opened->pending.front();
    opened->pending.erase(opened->pending.begin());
  }
  *status = service.status;
  return true;
}

bool FakeServices::QueryServiceConfig(sys::Handle handle, sys::ServiceConfig* config) {
  Opened* opened = OpenedService(handle);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  if (!(opened->access & sys::scm::kQueryConfig)) return Fail(sys::error::kAccessDenied);
  *config = services.at(opened->name).config;
  return true;
}

bool FakeServices::StartService(sys::Handle handle) {
  kernel_.Record("StartService");
  Opened* opened = OpenedService(handle);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  if (!(opened->access & sys::scm::kStart)) return Fail(sys::error::kAccessDenied);
  Service& service = services.at(opened->name);
  if (service.status.currentState != sys::scm::kStopped) return Fail(sys::error::kServiceAlreadyRunning);
  if (service.refusesStart) return Fail(1058);  // ERROR_SERVICE_DISABLED
  service.status.currentState = sys::scm::kStartPending;
  service.status.checkPoint = 0;
  service.status.waitHint = 2000;
  opened->pending = service.startScript;
  if (opened->pending.empty()) {
    sys::ServiceStatus running = service.status;
    running.currentState = sys::scm::kRunning;
    running.waitHint = 0;
    opened->pending.push_back(running);
  }
  return true;
}

bool FakeServices::ControlService(sys::Handle handle, std::uint32_t control, sys::ServiceStatus* status) {
  kernel_.Record("ControlService " + std::to_string(control));
  Opened* opened = OpenedService(handle);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  Service& service = services.at(opened->name);
  if (control != sys::scm::kControlStop) {
    *status = service.status;
    return true;
  }
  if (!(opened->access & sys::scm::kStop)) return Fail(sys::error::kAccessDenied);
  if (service.status.currentState == sys::scm::kStopped) {
    *status = service.status;  // as Windows: the refusal still carries the status
    return Fail(sys::error::kServiceNotActive);
  }
  service.status.currentState = sys::scm::kStopPending;
  service.status.checkPoint = 0;
  service.status.waitHint = 2000;
  *status = service.status;
  opened->pending = service.stopScript;
  if (opened->pending.empty()) {
    sys::ServiceStatus stopped = service.status;
    stopped.currentState = sys::scm::kStopped;
    stopped.waitHint = 0;
    opened->pending.push_back(stopped);
  }
  return true;
}

bool FakeServices::CloseServiceHandle(sys::Handle handle) {
  kernel_.Record("CloseServiceHandle");
  opened_.erase(handle);
  if (kernel_.IsOpen(handle, HandleKind::Manager)) return kernel_.Close(handle, HandleKind::Manager);
  return kernel_.Close(handle, HandleKind::Service);
}

bool FakeServices::ChangeFailureActions(sys::Handle service, const sys::FailureActions& actions) {
  kernel_.Record("ChangeServiceConfig2 FAILURE_ACTIONS");
  Opened* opened = OpenedService(service);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  bool restarts = false;
  for (const sys::FailureAction& action : actions.actions) restarts |= action.type == sys::scm::kActionRestart;
  if ((opened->access & sys::scm::kChangeConfig) == 0 || (restarts && (opened->access & sys::scm::kStart) == 0)) {
    return Fail(sys::error::kAccessDenied);
  }
  Find(opened->name)->failureActions = actions;
  return true;
}

bool FakeServices::ChangeFailureActionsFlag(sys::Handle service, bool onStopWithError) {
  kernel_.Record("ChangeServiceConfig2 FAILURE_ACTIONS_FLAG");
  Opened* opened = OpenedService(service);
  if (!opened) return Fail(sys::error::kInvalidHandle);
  if (failureActionsFlagUnknown) return Fail(124);  // ERROR_INVALID_LEVEL
  if ((opened->access & sys::scm::kChangeConfig) == 0) return Fail(sys::error::kAccessDenied);
  Find(opened->name)->failureActionsOnStopWithError = onStopWithError;
  return true;
}

}  // namespace noctara::fake

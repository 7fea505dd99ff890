#pragma once
#include "common/system/Services.h"

namespace noctara::win32 {

class Win32Services : public sys::Services {
 public:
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
};

}  // namespace noctara::win32

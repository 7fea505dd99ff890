#pragma once
#include "common/system/ServiceHost.h"

namespace noctara::win32 {

// One service per process: the dispatcher calls plain functions, which reach the service's own
// main and handler through process-wide slots.
class Win32ServiceHost : public sys::ServiceHost {
 public:
  bool StartServiceCtrlDispatcher(const std::string& serviceName, std::function<void()> serviceMain) override;
  sys::Handle RegisterServiceCtrlHandler(
      const std::string& serviceName,
      std::function<void(std::uint32_t control, std::uint32_t eventType)> handler) override;
  bool SetServiceStatus(sys::Handle statusHandle, const sys::ServiceStatus& status) override;
  void ExitProcess(std::uint32_t exitCode) override;
};

}  // namespace noctara::win32

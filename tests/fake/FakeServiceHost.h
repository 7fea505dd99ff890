#pragma once
// The SCM as a service program sees it: a dispatcher that runs the service's main at once on the
// calling thread, a registered control handler a test sends codes to, and every status reported.
#include <optional>
#include <string>
#include <vector>

#include "tests/fake/FakeKernel.h"
#include "common/system/ServiceHost.h"

namespace noctara::fake {

class FakeServiceHost : public sys::ServiceHost {
 public:
  explicit FakeServiceHost(FakeKernel& kernel) : kernel_(kernel) {}

  // False: the program was started by hand, and the dispatcher cannot connect.
  bool startedByScm = true;
  bool registrationFails = false;
  std::string dispatchedName;
  std::string handlerName;
  std::vector<sys::ServiceStatus> statuses;

  // What the SCM does on a control request, or when it passes on a power event: calls the
  // registered handler. False when none is.
  bool SendControl(std::uint32_t control, std::uint32_t eventType = 0);
  // The states reported, in order.
  std::vector<std::uint32_t> States() const;

  bool StartServiceCtrlDispatcher(const std::string& serviceName, std::function<void()> serviceMain) override;
  sys::Handle RegisterServiceCtrlHandler(
      const std::string& serviceName,
      std::function<void(std::uint32_t control, std::uint32_t eventType)> handler) override;
  bool SetServiceStatus(sys::Handle statusHandle, const sys::ServiceStatus& status) override;
  // Records the exit code and returns: the test sees what the program asked for.
  void ExitProcess(std::uint32_t exitCode) override { exitedWith = exitCode; }
  std::optional<std::uint32_t> exitedWith;

 private:
  FakeKernel& kernel_;
  std::function<void(std::uint32_t, std::uint32_t)> handler_;
};

}  // namespace noctara::fake

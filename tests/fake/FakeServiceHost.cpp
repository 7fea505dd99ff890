#include "tests/fake/FakeServiceHost.h"

namespace noctara::fake {
namespace {

constexpr sys::Handle kStatusHandle = 0x5E5;

}  // namespace

bool FakeServiceHost::SendControl(std::uint32_t control, std::uint32_t eventType) {
  if (!handler_) return false;
  handler_(control, eventType);
  return true;
}

std::vector<std::uint32_t> FakeServiceHost::States() const {
  std::vector<std::uint32_t> states;
  for (const sys::ServiceStatus& status : statuses) states.push_back(status.currentState);
  return states;
}

bool FakeServiceHost::StartServiceCtrlDispatcher(const std::string& serviceName, std::function<void()> serviceMain) {
  dispatchedName = serviceName;
  if (!startedByScm) {
    kernel_.lastError = sys::error::kFailedServiceControllerConnect;
    return false;
  }
  serviceMain();
  return true;
}

sys::Handle FakeServiceHost::RegisterServiceCtrlHandler(
    const std::string& serviceName, std::function<void(std::uint32_t control, std::uint32_t eventType)> handler) {
  handlerName = serviceName;
  if (registrationFails) {
    kernel_.lastError = sys::error::kServiceDoesNotExist;
    return sys::kNoHandle;
  }
  handler_ = std::move(handler);
  return kStatusHandle;
}

bool FakeServiceHost::SetServiceStatus(sys::Handle statusHandle, const sys::ServiceStatus& status) {
  if (statusHandle != kStatusHandle) {
    kernel_.lastError = sys::error::kInvalidHandle;
    return false;
  }
  statuses.push_back(status);
  return true;
}

}  // namespace noctara::fake

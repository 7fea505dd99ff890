#include "service/ServiceStatusReporter.h"

namespace noctara {
namespace {

constexpr std::uint32_t kPendingWaitHint = 5000;

}  // namespace

void ServiceStatusReporter::Report(std::uint32_t state) { Send(state, 0); }

void ServiceStatusReporter::ReportFailedStop(std::uint32_t serviceExitCode) {
  Send(sys::scm::kStopped, serviceExitCode);
}

void ServiceStatusReporter::Send(std::uint32_t state, std::uint32_t serviceExitCode) {
  const bool pending = state == sys::scm::kStartPending || state == sys::scm::kStopPending;
  const bool active = state == sys::scm::kRunning || state == sys::scm::kPaused;
  sys::ServiceStatus status;
  status.serviceType = sys::scm::kWin32OwnProcess;
  status.currentState = state;
  status.controlsAccepted = active
                                ? sys::scm::kAcceptStop | sys::scm::kAcceptPauseContinue | sys::scm::kAcceptShutdown |
                                      sys::scm::kAcceptParamChange | sys::scm::kAcceptPowerEvent
                                : 0;
  checkPoint_ = pending ? checkPoint_ + 1 : 0;
  status.checkPoint = checkPoint_;
  status.waitHint = pending ? kPendingWaitHint : 0;
  if (serviceExitCode != 0) {
    status.win32ExitCode = sys::scm::kServiceSpecificError;
    status.serviceSpecificExitCode = serviceExitCode;
  }
  host_.SetServiceStatus(statusHandle_, status);
}

}  // namespace noctara

#pragma once
// What the service tells the SCM about itself: its state, the controls it accepts in that state,
// and, while starting or stopping, a checkpoint that moves and a wait hint of 5000 ms.
#include <cstdint>

#include "common/system/ServiceHost.h"

namespace noctara {

class ServiceStatusReporter {
 public:
  ServiceStatusReporter(sys::ServiceHost& host, sys::Handle statusHandle) : host_(host), statusHandle_(statusHandle) {}

  void Report(std::uint32_t state);
  // STOPPED after a failure: the service's own exit code, which makes the SCM run the failure
  // actions where their flag is set.
  void ReportFailedStop(std::uint32_t serviceExitCode);

 private:
  sys::ServiceHost& host_;
  sys::Handle statusHandle_;
  std::uint32_t checkPoint_ = 0;
  void Send(std::uint32_t state, std::uint32_t serviceExitCode);
};

}  // namespace noctara

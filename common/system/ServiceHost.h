#pragma once
// The service program's side of the service control manager: the dispatcher connection, the
// control handler and status reports (StartServiceCtrlDispatcher, RegisterServiceCtrlHandlerEx,
// SetServiceStatus).
#include <cstdint>
#include <functional>
#include <string>

#include "common/system/Services.h"
#include "common/system/Types.h"

namespace noctara::sys {

// The event types of a power-event control (PBT_...).
namespace power {
constexpr std::uint32_t kResumeSuspend = 0x7;     // woken, by a person
constexpr std::uint32_t kResumeAutomatic = 0x12;  // woken, by anything
}  // namespace power

class ServiceHost {
 public:
  virtual ~ServiceHost() = default;
  // Connects the calling thread to the SCM for one own-process service. serviceMain runs on a
  // thread of the dispatcher; the call returns once the service has reported that it stopped.
  // False when the program was not started by the SCM; the reason is the last error.
  virtual bool StartServiceCtrlDispatcher(const std::string& serviceName, std::function<void()> serviceMain) = 0;
  // Every control code the SCM sends reaches handler, on the dispatcher's thread, with its event
  // type (that of a power event; 0 for most codes). The handle is for SetServiceStatus and is
  // never closed; kNoHandle on failure.
  virtual Handle RegisterServiceCtrlHandler(
      const std::string& serviceName, std::function<void(std::uint32_t control, std::uint32_t eventType)> handler) = 0;
  virtual bool SetServiceStatus(Handle statusHandle, const ServiceStatus& status) = 0;
  // Ends the whole program at once (ExitProcess): to the SCM a service that ends without having
  // reported that it stopped has failed.
  virtual void ExitProcess(std::uint32_t exitCode) = 0;
};

}  // namespace noctara::sys

#include "common/setup/ServiceOperations.h"

#include "common/settings/RegistrySchema.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"

namespace noctara {
namespace {

// Bounds of the service waits: a service that stays pending with a growing checkpoint, or that
// reports a wait hint of 0, must not hold the window program for ever.
constexpr std::uint64_t kServiceWaitLimitMilliseconds = 120000;
constexpr int kServiceWaitLimitRounds = 1000;

struct ServiceOperation {
  std::uint32_t access;
  std::uint32_t pendingState;
  std::uint32_t finalState;
  bool (*request)(sys::Services&, sys::Handle, sys::ServiceStatus*);
};

bool RequestStart(sys::Services& services, sys::Handle service, sys::ServiceStatus* status) {
  return services.StartService(service) && services.QueryServiceStatus(service, status);
}

// A refused stop still leaves the status the manager reported in the record (a service that is
// already stopped says so), and the result is read from it.
bool RequestStop(sys::Services& services, sys::Handle service, sys::ServiceStatus* status) {
  return services.ControlService(service, sys::scm::kControlStop, status);
}

bool WaitForService(sys::System& system, const std::string& machine, const std::string& name,
                    const ServiceOperation& operation) {
  sys::Services& services = system.services;
  sys::ServiceStatus status;
  const sys::OwnedService manager(services, services.OpenSCManager(machine, sys::scm::kManagerConnect));
  if (!manager) return false;
  const sys::OwnedService service(services, services.OpenService(manager.get(), name, operation.access));
  if (service) {
    if (operation.request(services, service.get(), &status)) {
      std::uint64_t waited = 0;
      for (int round = 0; status.currentState != operation.finalState; ++round) {
        if (status.currentState != operation.pendingState || waited >= kServiceWaitLimitMilliseconds ||
            round >= kServiceWaitLimitRounds) {
          break;
        }
        const std::uint32_t checkPoint = status.checkPoint;
        system.clock.Sleep(status.waitHint);
        waited += status.waitHint;
        if (!services.QueryServiceStatus(service.get(), &status)) break;
        if (checkPoint > status.checkPoint) break;
      }
    }
  }
  return status.currentState == operation.finalState;
}

std::string ServiceProgramPath(sys::System& system, const std::string& fileName) {
  return JoinPath(GetSystemDir(system), fileName);
}

}  // namespace

ServiceState GetServiceState(sys::System& system, const std::string& machine, const std::string& name) {
  sys::Services& services = system.services;
  const sys::OwnedService manager(services, services.OpenSCManager(machine, sys::scm::kManagerConnect));
  if (!manager) return 0;
  const sys::OwnedService service(services, services.OpenService(manager.get(), name, sys::scm::kQueryStatus));
  sys::ServiceStatus status;
  if (!service || !services.QueryServiceStatus(service.get(), &status)) return 0;
  return static_cast<ServiceState>(status.currentState);
}

bool StartServiceWait(sys::System& system, const std::string& machine, const std::string& service) {
  return WaitForService(system, machine, service,
                        {sys::scm::kServiceAllAccess, sys::scm::kStartPending, sys::scm::kRunning, RequestStart});
}

bool StopServiceWait(sys::System& system, const std::string& machine, const std::string& service) {
  return WaitForService(
      system, machine, service,
      {sys::scm::kStop | sys::scm::kQueryStatus, sys::scm::kStopPending, sys::scm::kStopped, RequestStop});
}

ProgramOutcome RegisterServiceProgram(sys::System& system, const ProgramStyle& style) {
  return RunAndWait(system, style, ServiceProgramPath(system, "vatigard.exe"), "/install /silent");
}

ProgramOutcome UnregisterServiceProgram(sys::System& system, const ProgramStyle& style) {
  const std::string program = ServiceProgramPath(system, "Vatigard.exe");
  if (!ServiceInstalled(system)) return ProgramOutcome{true, 0, ""};
  return RunAndWait(system, style, program, "/uninstall /silent");
}

bool StartServiceChecked(sys::System& system) {
  StartServiceWait(system, "", schema::kServiceName);
  return GetServiceState(system, "", schema::kServiceName) == static_cast<ServiceState>(sys::scm::kRunning);
}

bool ServiceAbsent(sys::System& system) { return GetServiceState(system, "", schema::kServiceName) == 0; }

bool ServiceInstalled(sys::System& system) { return GetServiceState(system, "", schema::kServiceName) != 0; }

}  // namespace noctara

#include "ServiceControl.h"

#include "RegistrySchema.h"
#include "SystemQueries.h"
#include "Text.h"

namespace noctara {
namespace {

constexpr std::uint32_t kProcessPollMilliseconds = 50;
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

bool RequestStop(sys::Services& services, sys::Handle service, sys::ServiceStatus* status) {
  return services.ControlService(service, sys::scm::kControlStop, status);
}

bool WaitForService(sys::System& system, const std::string& machine, const std::string& name,
                    const ServiceOperation& operation) {
  sys::Services& services = system.services;
  sys::ServiceStatus status;
  const sys::Handle manager = services.OpenSCManager(machine, sys::scm::kManagerConnect);
  if (manager == sys::kNoHandle) return false;
  const sys::Handle service = services.OpenService(manager, name, operation.access);
  if (service != sys::kNoHandle) {
    if (operation.request(services, service, &status)) {
      std::uint64_t waited = 0;
      for (int round = 0; status.currentState != operation.finalState; ++round) {
        if (status.currentState != operation.pendingState || waited >= kServiceWaitLimitMilliseconds ||
            round >= kServiceWaitLimitRounds) {
          break;
        }
        const std::uint32_t checkPoint = status.checkPoint;
        system.clock.Sleep(status.waitHint);
        waited += status.waitHint;
        if (!services.QueryServiceStatus(service, &status)) break;
        if (checkPoint > status.checkPoint) break;
      }
    }
    services.CloseServiceHandle(service);
  }
  services.CloseServiceHandle(manager);
  return status.currentState == operation.finalState;
}

std::string ServiceProgramPath(sys::System& system, const std::string& fileName) {
  return JoinPath(GetSystemDir(system), fileName);
}

}  // namespace

void RunAndWait(sys::System& system, const ProgramStyle& style, const std::string& program,
                const std::string& parameters) {
  sys::ShellExecuteRequest request;
  request.mask = sys::seemask::kNoCloseProcess | sys::seemask::kNoAsync;
  request.ownerWindow = system.shell.GetActiveWindow();
  request.verb = "open";
  request.file = program;
  request.parameters = parameters;
  request.show = style.showCommand;
  sys::Handle process = sys::kNoHandle;
  if (!system.shell.ShellExecuteEx(request, &process)) {
    const std::string text = system.machine.ErrorMessage(system.machine.GetLastError());
    system.shell.MessageBox(system.shell.GetActiveWindow(), text, style.title, sys::mb::kOk);
    return;
  }
  // Without a process handle there is nothing to wait for.
  if (process == sys::kNoHandle) return;
  for (;;) {
    const std::uint32_t result = system.processes.WaitForSingleObject(process, kProcessPollMilliseconds);
    if (result != sys::wait::kTimeout) break;  // ended, or the handle can no longer be waited on
    system.shell.ProcessMessages();
  }
  system.processes.CloseHandle(process);
}

ServiceState GetServiceState(sys::System& system, const std::string& machine, const std::string& name) {
  sys::Services& services = system.services;
  const sys::Handle manager = services.OpenSCManager(machine, sys::scm::kManagerConnect);
  if (manager == sys::kNoHandle) return 0;
  ServiceState state = 0;
  const sys::Handle service = services.OpenService(manager, name, sys::scm::kQueryStatus);
  if (service != sys::kNoHandle) {
    sys::ServiceStatus status;
    if (services.QueryServiceStatus(service, &status)) state = static_cast<ServiceState>(status.currentState);
    services.CloseServiceHandle(service);
  }
  services.CloseServiceHandle(manager);
  return state;
}

bool StartServiceWait(sys::System& system, const std::string& machine, const std::string& service) {
  return WaitForService(system, machine, service,
                        {sys::scm::kServiceAllAccess, sys::scm::kStartPending, sys::scm::kRunning, RequestStart});
}

bool StopServiceWait(sys::System& system, const std::string& machine, const std::string& service) {
  return WaitForService(system, machine, service,
                        {sys::scm::kStop | sys::scm::kQueryStatus, sys::scm::kStopPending, sys::scm::kStopped,
                         RequestStop});
}

void RegisterServiceProgram(sys::System& system, const ProgramStyle& style) {
  RunAndWait(system, style, ServiceProgramPath(system, "vatigard.exe"), "/install /silent");
}

void UnregisterServiceProgram(sys::System& system, const ProgramStyle& style) {
  const std::string program = ServiceProgramPath(system, "Vatigard.exe");
  if (GetServiceState(system, "", schema::kServiceName) != 0) RunAndWait(system, style, program, "/uninstall /silent");
}

void StartServiceChecked(sys::System& system, const ProgramStyle& style) {
  StartServiceWait(system, "", schema::kServiceName);
  if (GetServiceState(system, "", schema::kServiceName) != static_cast<ServiceState>(sys::scm::kRunning)) {
    system.shell.MessageBox(system.shell.GetActiveWindow(),
                            "Por favor, compruebe que el servicio NoctaraQLM se ha iniciado.", style.title,
                            sys::mb::kOk | sys::mb::kIconWarning);
  }
}

bool ServiceAbsent(sys::System& system) { return GetServiceState(system, "", schema::kServiceName) == 0; }

bool ServiceInstalled(sys::System& system) { return GetServiceState(system, "", schema::kServiceName) != 0; }

namespace {

// Deletes the subkey of an open parent with everything below it: its own subkeys first, from
// the last index to the first, then the key itself.
void DeleteKeyTree(sys::Registry& registry, sys::RegRoot root, const std::string& path, sys::Handle parent,
                   const std::string& subkey) {
  sys::Handle key = sys::kNoHandle;
  if (registry.OpenKey(root, path, sys::keyaccess::kAllAccess, &key) == sys::error::kSuccess) {
    std::uint32_t count = 0;
    std::string name;
    while (registry.EnumKey(key, count, &name) == sys::error::kSuccess) ++count;
    for (std::uint32_t index = count; index-- > 0;) {
      if (registry.EnumKey(key, index, &name) == sys::error::kSuccess) {
        DeleteKeyTree(registry, root, JoinPath(path, name), key, name);
      }
    }
    registry.CloseKey(key);
  }
  registry.DeleteKey(parent, subkey);
}

}  // namespace

void DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent, const std::string& subkey) {
  sys::Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(root, parent, sys::keyaccess::kAllAccess, &handle) != sys::error::kSuccess) return;
  DeleteKeyTree(system.registry, root, JoinPath(parent, subkey), handle, subkey);
  system.registry.CloseKey(handle);
}

void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value) {
  sys::Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(root, key, sys::keyaccess::kAllAccess, &handle) != sys::error::kSuccess) return;
  system.registry.DeleteValue(handle, value);
  system.registry.CloseKey(handle);
}

bool DeleteFolder(sys::System& system, const std::string& folder) {
  // A relative or empty path would be taken from wherever the process happens to stand.
  if (!IsAbsolutePath(folder)) return false;
  return system.shell.DeleteWithShell(folder, sys::fof::kNoConfirmation | sys::fof::kFilesOnly) == 0;
}

}  // namespace noctara

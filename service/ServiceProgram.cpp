#include "service/ServiceProgram.h"

#include <exception>

#include "common/events/EventTexts.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"
#include "service/CommandLine.h"
#include "service/IdleShutdownService.h"
#include "service/ServiceRegistration.h"
#include "service/ServiceStatusReporter.h"
#include "service/SettingsWatch.h"

namespace noctara {
namespace {

// The service's own exit code for an error that ended its work.
constexpr std::uint32_t kServiceFailureExitCode = 1;

// The service thread: the dispatcher's thread for the service's main.
void ServiceMain(sys::System& system, ServiceControlQueue& controls) {
  const sys::Handle statusHandle = system.serviceHost.RegisterServiceCtrlHandler(
      schema::kServiceName, [&controls](std::uint32_t control, std::uint32_t eventType) {
        // Of the power events only a wake matters to the service: the queue carries nothing else.
        if (control == sys::scm::kControlPowerEvent && eventType != sys::power::kResumeAutomatic &&
            eventType != sys::power::kResumeSuspend) {
          return;
        }
        controls.Post(control);
      });
  if (statusHandle == sys::kNoHandle) return;  // the SCM could not be told anything
  ServiceStatusReporter status(system.serviceHost, statusHandle);
  controls.SetStateReport([&status](std::uint32_t state) { status.Report(state); });
  status.Report(sys::scm::kStartPending);
  bool failed = false;
  {
    // A change of the settings comes to the service thread as the parameter-change control.
    SettingsWatch watch(system, [&controls] { controls.Post(sys::scm::kControlParamChange); });
    IdleShutdownService service(system, controls, &watch);
    try {
      service.ServiceStart();
      status.Report(sys::scm::kRunning);
      service.ServiceExecute();
    } catch (const std::exception& error) {
      service.WriteEventLog(EndSentence(TextOf(EventText::ServiceError, {error.what()})), kEventError);
      failed = true;
    }
  }
  controls.SetStateReport(nullptr);
  if (!failed) {
    status.Report(sys::scm::kStopped);
  } else if (GetWindowsVersion(system) >= kWindowsVista) {
    // The registration set the flag that makes the SCM restart a service stopped with an error.
    status.ReportFailedStop(kServiceFailureExitCode);
  } else {
    // XP restarts only a service whose process ended without reporting that it stopped.
    system.serviceHost.ExitProcess(kServiceFailureExitCode);
  }
}

int RunDispatcher(sys::System& system, ServiceControlQueue& controls) {
  if (system.serviceHost.StartServiceCtrlDispatcher(schema::kServiceName, [&] { ServiceMain(system, controls); })) {
    return 0;
  }
  // Started by hand: there is no SCM to talk to. Said the service's way, as an event.
  const std::string message = EndSentence(system.machine.ErrorMessage(system.machine.GetLastError()));
  IdleShutdownService(system, controls).WriteEventLog(message, kEventError);
  return 1;
}

}  // namespace

int RunServiceProgram(sys::System& system, ServiceControlQueue& controls, const std::vector<std::string>& arguments) {
  const ServiceCommandLine line = ParseServiceCommandLine(arguments);
  if (line.install) return InstallService(system, line.silent) ? 0 : 1;
  if (line.uninstall) return UninstallService(system, line.silent) ? 0 : 1;
  return RunDispatcher(system, controls);
}

}  // namespace noctara

// A small SCM client for the service tests: reads a service's registration back, and drives and
// polls it as the SCM reports it.
//   service_probe config NAME            type|start|error|path|account|display|group|dependencies
//   service_probe state NAME             the current state, or "absent"
//   service_probe start NAME             StartService, then polls until the state settles
//   service_probe pause|continue|stop NAME   ControlService, then polls until the state settles
//                                        in the one the control asks for (5 s at most)
//   service_probe paramchange NAME       ControlService with the parameter-change control; the
//                                        service stays running
//   service_probe ticks                  the system's tick count, as the service reads it
// A change prints "<final state> accepts=<controls> ms=<time to settle> seen=<state/hint ...>",
// every distinct status seen on the way; a failure prints "failed <error>" and ends with 1.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "common/system/win32/Win32System.h"

namespace {

using namespace noctara::sys;

int Failed(System& system) {
  std::printf("failed %u\n", system.machine.GetLastError());
  return 1;
}

bool Settled(std::uint32_t state) { return state == scm::kStopped || state == scm::kRunning || state == scm::kPaused; }

// The SCM may answer a control before the service has even reported it pending: with a target,
// a settled state other than the target is waited out for a while.
int Follow(System& system, Handle service, const ServiceStatus& first, std::uint32_t target = 0) {
  const auto begun = std::chrono::steady_clock::now();
  std::string seen;
  ServiceStatus status = first;
  ServiceStatus last{};
  for (int polls = 0; polls < 2000; ++polls) {
    if (status.currentState != last.currentState || status.waitHint != last.waitHint) {
      seen += " " + std::to_string(status.currentState) + "/" + std::to_string(status.waitHint);
      last = status;
    }
    const bool waitedOut = std::chrono::steady_clock::now() - begun > std::chrono::seconds(5);
    if (Settled(status.currentState) && polls > 0 && (target == 0 || status.currentState == target || waitedOut)) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!system.services.QueryServiceStatus(service, &status)) return Failed(system);
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
  std::printf("%u accepts=%u ms=%lld seen=%s\n", status.currentState, status.controlsAccepted,
              static_cast<long long>(ms.count()), seen.c_str() + 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  noctara::win32::Win32System windows;
  System& system = windows.System();
  if (argc == 2 && std::string(argv[1]) == "ticks") {
    std::printf("%u\n", system.clock.GetTickCount());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: service_probe config|state|start|pause|continue|stop|paramchange NAME, or ticks\n");
    return 2;
  }
  const std::string action = argv[1];
  const Handle manager = system.services.OpenSCManager("", scm::kManagerConnect);
  if (manager == kNoHandle) return Failed(system);
  const Handle service = system.services.OpenService(manager, argv[2], scm::kServiceAllAccess);
  int result = 0;
  ServiceStatus status;
  if (service == kNoHandle) {
    if (action != "state") return Failed(system);
    std::printf("absent\n");
  } else if (action == "config") {
    ServiceConfig config;
    if (!system.services.QueryServiceConfig(service, &config)) return Failed(system);
    std::printf("%u|%u|%u|%s|%s|%s|%s|%s\n", config.serviceType, config.startType, config.errorControl,
                config.binaryPath.c_str(), config.account.c_str(), config.displayName.c_str(),
                config.loadOrderGroup.c_str(), config.dependencies.c_str());
  } else if (action == "state") {
    if (!system.services.QueryServiceStatus(service, &status)) return Failed(system);
    std::printf("%u\n", status.currentState);
  } else if (action == "start") {
    if (!system.services.StartService(service) || !system.services.QueryServiceStatus(service, &status)) {
      return Failed(system);
    }
    result = Follow(system, service, status);
  } else {
    const std::uint32_t control = action == "pause"         ? scm::kControlPause
                                  : action == "continue"    ? scm::kControlContinue
                                  : action == "paramchange" ? scm::kControlParamChange
                                                            : scm::kControlStop;
    const std::uint32_t target = action == "pause"                                 ? scm::kPaused
                                 : action == "continue" || action == "paramchange" ? scm::kRunning
                                                                                   : scm::kStopped;
    if (!system.services.ControlService(service, control, &status)) return Failed(system);
    result = Follow(system, service, status, target);
  }
  if (service != kNoHandle) system.services.CloseServiceHandle(service);
  system.services.CloseServiceHandle(manager);
  return result;
}

#include "service/ServiceRegistration.h"

#include "common/settings/RegistrySchema.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"
#include "service/ServiceTexts.h"

namespace noctara {
namespace {

// The program's path as the SCM runs it: quoted when it holds a blank, or Windows would try
// each blank-separated prefix of it as a program first.
std::string ServiceCommand(const std::string& programPath) {
  return programPath.find(' ') == std::string::npos ? programPath : "\"" + programPath + "\"";
}

bool Report(sys::System& system, bool silent, bool done, const std::string& success, const std::string& failure,
            sys::ErrorCode error) {
  if (!silent) {
    if (done) {
      system.shell.MessageBox(sys::kNoHandle, success, TextOf(ServiceText::BoxCaption),
                              sys::mb::kOk | sys::mb::kIconInformation);
    } else {
      system.shell.MessageBox(sys::kNoHandle, EndSentence(failure + system.machine.ErrorMessage(error)),
                              TextOf(ServiceText::BoxCaption), sys::mb::kOk | sys::mb::kIconError);
    }
  }
  return done;
}

// A service that fails is started again after a minute, twice, then after ten minutes; a day
// without failures starts the count again. The flag (Vista on; XP lacks it and refuses it) makes
// a stop reported with an error count as a failure too. Neither is needed for the service to
// run, so a refusal leaves the registration as it is.
void SetRestartOnFailure(sys::Services& services, sys::Handle service) {
  constexpr std::uint32_t kMinute = 60000;
  sys::FailureActions actions;
  actions.resetPeriodSeconds = 24 * 60 * 60;
  actions.actions = {{sys::scm::kActionRestart, kMinute},
                     {sys::scm::kActionRestart, kMinute},
                     {sys::scm::kActionRestart, 10 * kMinute}};
  services.ChangeFailureActions(service, actions);
  services.ChangeFailureActionsFlag(service, true);
}

}  // namespace

bool InstallService(sys::System& system, bool silent) {
  sys::Services& services = system.services;
  sys::ServiceConfig config;
  config.serviceName = schema::kServiceName;
  config.displayName = schema::kServiceName;
  config.serviceType = sys::scm::kWin32OwnProcess;
  config.startType = sys::scm::kAutoStart;
  config.errorControl = sys::scm::kErrorNormal;
  config.binaryPath = ServiceCommand(system.files.GetModuleFileName());

  bool done = false;
  sys::ErrorCode error = sys::error::kSuccess;
  const sys::OwnedService manager(services, services.OpenSCManager("", sys::scm::kManagerCreateService));
  if (!manager) {
    error = system.machine.GetLastError();
  } else {
    const sys::OwnedService service(services, services.CreateService(manager.get(), config,
                                                                     sys::scm::kQueryStatus | sys::scm::kChangeConfig |
                                                                         sys::scm::kStart));
    done = static_cast<bool>(service);
    if (done) {
      SetRestartOnFailure(services, service.get());
    } else {
      error = system.machine.GetLastError();
    }
  }
  return Report(system, silent, done, TextOf(ServiceText::Installed), TextOf(ServiceText::NotInstalledPrefix), error);
}

bool UninstallService(sys::System& system, bool silent) {
  sys::Services& services = system.services;
  bool done = false;
  sys::ErrorCode error = sys::error::kSuccess;
  const sys::OwnedService manager(services, services.OpenSCManager("", sys::scm::kManagerConnect));
  if (!manager) {
    error = system.machine.GetLastError();
  } else {
    const sys::OwnedService service(services, services.OpenService(manager.get(), schema::kServiceName, sys::scm::kDelete));
    done = service && services.DeleteService(service.get());
    if (!done) error = system.machine.GetLastError();
  }
  return Report(system, silent, done, TextOf(ServiceText::Uninstalled), TextOf(ServiceText::NotUninstalledPrefix),
                error);
}

}  // namespace noctara

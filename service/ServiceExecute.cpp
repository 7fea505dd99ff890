// The monitor loop: once a second, who is logged on; the idle count and the one shutdown order;
// the logon transition; then the control requests of the SCM.
#include "service/ApplyLogonProfile.h"
#include "common/InteractiveUser.h"
#include "common/LocalMilliseconds.h"
#include "service/NoctaraQLM.h"
#include "service/PassTiming.h"

namespace noctara {
namespace {

constexpr const char* kStopping = "Finalizando servicio de noctara de la QLM. Servicio detenido.";
// A paused service looks at its queue this often; only a continue or a stop ends the pause.
constexpr std::uint32_t kPausedWaitMilliseconds = 1000;

}  // namespace

std::int64_t TNoctaraQLM::Now() { return LocalMilliseconds(system_.clock.Now()); }

void TNoctaraQLM::ServiceExecute() {
  if (!ServiceEnabled) {
    WriteEventLog(kStopping, kEventWarning);
    return;
  }
  IdleSince = Now();
  CurrentUser = kNobody;
  terminated_ = false;
  while (!terminated_) {
    const std::int64_t passStart = Now();
    PreviousUser = CurrentUser;
    CurrentUser = GetInteractiveUser(system_);
    if (AutoShutdown) {
      if (CurrentUser != kNobody) {
        IdleSince = Now();
      } else if (IdleMinutes <= static_cast<double>(Now() - IdleSince) / 60000.0) {
        IssueShutdownCommand();
        WriteEventLog("Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador.", kEventInformation);
        IdleSince = Now();
        AutoShutdown = false;
      }
    }
    if (ApplyProfiles && PreviousUser == kNobody && CurrentUser != kNobody && ApplyAtLogon) {
      if (LogProfiles) WriteEventLog("Servicio Noctara QLM: Inicio de Sesión de " + CurrentUser, kEventInformation);
      ApplyLogonProfile(*this);
    }
    HandleRequests(passStart);
  }
  WriteEventLog(kStopping, kEventWarning);
}

void TNoctaraQLM::HandleRequests(std::int64_t passStart) {
  // A code that comes early is handled at once, and the wait goes on for the rest of the second:
  // a stop ends the wait, nothing makes passes come more often than once a second.
  for (auto control = controls_.Take(RestOfSecond(Now() - passStart)); control;
       control = controls_.Take(RestOfSecond(Now() - passStart))) {
    HandleRequest(*control);
    if (terminated_) return;
  }
}

void TNoctaraQLM::HandleRequest(std::uint32_t control) {
  switch (control) {
    case sys::scm::kControlStop:
    case sys::scm::kControlShutdown:
      Stop();
      break;
    case sys::scm::kControlPause:
      Pause();
      break;
    case sys::scm::kControlContinue:
    case sys::scm::kControlInterrogate:
      controls_.ReportState(sys::scm::kRunning);
      break;
    default:
      break;
  }
}

void TNoctaraQLM::Stop() {
  controls_.ReportState(sys::scm::kStopPending);
  bool stopped = false;
  ServiceStop(stopped);
  terminated_ = stopped;
}

void TNoctaraQLM::Pause() {
  controls_.ReportState(sys::scm::kPaused);
  for (;;) {
    const auto control = controls_.Take(kPausedWaitMilliseconds);
    if (!control) continue;
    if (*control == sys::scm::kControlContinue) {
      controls_.ReportState(sys::scm::kRunning);
      return;
    }
    if (*control == sys::scm::kControlStop || *control == sys::scm::kControlShutdown) {
      Stop();
      return;
    }
    controls_.ReportState(sys::scm::kPaused);
  }
}

}  // namespace noctara

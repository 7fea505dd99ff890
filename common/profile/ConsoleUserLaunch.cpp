#include "common/profile/ConsoleUserLaunch.h"

#include "common/system/Owned.h"

namespace noctara {

bool RunAsConsoleUser(sys::System& system, const std::string& commandLine) {
  sys::Processes& processes = system.processes;
  sys::Sessions& sessions = system.sessions;

  // Without the user's own token nothing may start: a missing token would otherwise let the
  // process run with the service's system account.
  sys::OwnedHandle userToken(processes);
  if (!sessions.QueryUserToken(sessions.GetActiveConsoleSessionId(), userToken.Receive())) return false;
  sys::OwnedHandle primaryToken(processes);
  if (processes.DuplicateTokenEx(userToken.get(), sys::tokenaccess::kAllAccessOld,
                                 sys::ImpersonationLevel::Identification, sys::TokenType::Primary,
                                 primaryToken.Receive()) != sys::error::kSuccess) {
    return false;
  }

  sys::StartupOptions startup;
  startup.desktop = "winsta0\\default";
  startup.useShowWindow = true;
  startup.showWindow = sys::show::kHide;

  bool created = false;
  sys::Handle environment = sys::kNoHandle;
  if (sessions.CreateEnvironmentBlock(primaryToken.get(), false, &environment)) {
    sys::CreatedProcess process;
    created = sessions.CreateProcessAsUser(primaryToken.get(), commandLine,
                                           sys::creation::kUnicodeEnvironment | sys::creation::kDetachedProcess,
                                           environment, startup, &process);
    sessions.DestroyEnvironmentBlock(environment);
    // Not awaited: its handles are closed at once.
    const sys::OwnedHandle started(processes, process.process);
    const sys::OwnedHandle startedThread(processes, process.thread);
  }
  return created;
}

}  // namespace noctara

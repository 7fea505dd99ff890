#include "common/profile/ConsoleUserLaunch.h"

namespace noctara {

bool RunAsConsoleUser(sys::System& system, const std::string& commandLine) {
  sys::Processes& processes = system.processes;
  sys::Sessions& sessions = system.sessions;

  // Without the user's own token nothing may start: a missing token would otherwise let the
  // process run with the service's system account.
  sys::Handle userToken = sys::kNoHandle;
  if (!sessions.QueryUserToken(sessions.GetActiveConsoleSessionId(), &userToken)) return false;
  sys::Handle primaryToken = sys::kNoHandle;
  if (processes.DuplicateTokenEx(userToken, sys::tokenaccess::kAllAccessOld, sys::ImpersonationLevel::Identification,
                                 sys::TokenType::Primary, &primaryToken) != sys::error::kSuccess) {
    processes.CloseHandle(userToken);
    return false;
  }

  sys::StartupOptions startup;
  startup.desktop = "winsta0\\default";
  startup.useShowWindow = true;
  startup.showWindow = sys::show::kHide;

  bool created = false;
  sys::Handle environment = sys::kNoHandle;
  if (sessions.CreateEnvironmentBlock(primaryToken, false, &environment)) {
    sys::CreatedProcess process;
    created = sessions.CreateProcessAsUser(primaryToken, commandLine,
                                           sys::creation::kUnicodeEnvironment | sys::creation::kDetachedProcess,
                                           environment, startup, &process);
    sessions.DestroyEnvironmentBlock(environment);
    if (created) {
      processes.CloseHandle(process.process);
      processes.CloseHandle(process.thread);
    }
  }
  processes.CloseHandle(userToken);
  processes.CloseHandle(primaryToken);
  return created;
}

}  // namespace noctara

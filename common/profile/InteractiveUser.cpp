#include "common/profile/InteractiveUser.h"

#include <exception>
#include <optional>
#include <string_view>
#include <vector>

namespace noctara {
namespace {

// Closes a snapshot, process or token handle on every way out.
class HandleCloser {
 public:
  HandleCloser(sys::Processes& processes, sys::Handle handle) : processes_(processes), handle_(handle) {}
  ~HandleCloser() {
    if (handle_ != sys::kNoHandle) processes_.CloseHandle(handle_);
  }
  HandleCloser(const HandleCloser&) = delete;
  HandleCloser& operator=(const HandleCloser&) = delete;

 private:
  sys::Processes& processes_;
  sys::Handle handle_;
};

std::optional<InteractiveAccount> Owner(sys::Processes& processes, sys::Handle shell) {
  sys::Handle token = sys::kNoHandle;
  if (processes.OpenProcessToken(shell, sys::tokenaccess::kQuery, &token) != sys::error::kSuccess) return std::nullopt;
  HandleCloser tokenCloser(processes, token);
  std::string sid;
  if (processes.GetTokenUser(token, &sid) != sys::error::kSuccess) return std::nullopt;
  std::string name;
  std::string domain;
  if (processes.LookupAccountSid(sid, &name, &domain) != sys::error::kSuccess) return std::nullopt;
  return InteractiveAccount{name, sid};
}

}  // namespace

bool IsShellFileName(const std::string& exeFile) {
  // Compared in place: this runs for every process of every pass of the service.
  constexpr std::string_view kShell = "EXPLORER.EXE";
  const std::string_view name(exeFile);
  const std::size_t separator = name.find_last_of("\\:");
  const std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
  if (last.size() != kShell.size()) return false;
  for (std::size_t i = 0; i < last.size(); ++i) {
    const char letter = last[i] >= 'a' && last[i] <= 'z' ? static_cast<char>(last[i] - 'a' + 'A') : last[i];
    if (letter != kShell[i]) return false;
  }
  return true;
}

sys::Handle FindShellProcess(sys::System& system) {
  sys::Processes& processes = system.processes;
  const sys::Handle snapshot = processes.CreateProcessSnapshot();
  if (snapshot == sys::kNoHandle) return sys::kNoHandle;
  HandleCloser snapshotCloser(processes, snapshot);
  sys::ProcessEntry entry;
  for (bool more = processes.FirstProcess(snapshot, &entry); more; more = processes.NextProcess(snapshot, &entry)) {
    // The first shell decides, whether or not it can be opened.
    if (IsShellFileName(entry.exeFile)) {
      return processes.OpenProcess(sys::processaccess::kAllAccess, false, entry.processId);
    }
  }
  return sys::kNoHandle;
}

std::optional<InteractiveAccount> FindInteractiveAccount(sys::System& system) {
  try {
    const sys::Handle shell = FindShellProcess(system);
    if (shell == sys::kNoHandle) return std::nullopt;
    HandleCloser shellCloser(system.processes, shell);
    return Owner(system.processes, shell);
  } catch (const std::exception&) {
    // Out of memory on the way: nobody found, and the handles were closed by their guards.
    return std::nullopt;
  }
}

std::optional<std::string> FindInteractiveUser(sys::System& system) {
  const std::optional<InteractiveAccount> account = FindInteractiveAccount(system);
  if (!account) return std::nullopt;
  return account->name;
}

std::string GetInteractiveUser(sys::System& system) { return FindInteractiveUser(system).value_or(kNobody); }

std::string OwnUserName(sys::System& system) {
  sys::Handle token = sys::kNoHandle;
  if (system.processes.OpenProcessToken(sys::kCurrentProcess, sys::tokenaccess::kQuery, &token) !=
      sys::error::kSuccess) {
    return kNobody;
  }
  HandleCloser tokenCloser(system.processes, token);
  std::string sid;
  if (system.processes.GetTokenUser(token, &sid) != sys::error::kSuccess) return kNobody;
  std::string name;
  std::string domain;
  if (system.processes.LookupAccountSid(sid, &name, &domain) != sys::error::kSuccess) return kNobody;
  return name;
}

std::optional<bool> SomebodyInASession(sys::System& system) {
  std::vector<std::uint32_t> sessions;
  if (!system.sessions.EnumerateSessions(&sessions)) return std::nullopt;
  std::string user;
  for (const std::uint32_t session : sessions) {
    // A session that ended between the two calls has nobody in it.
    if (system.sessions.QuerySessionUserName(session, &user) && !user.empty()) return true;
  }
  return false;
}

}  // namespace noctara

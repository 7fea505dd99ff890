/*
 * Finds the logged-on user by walking a process snapshot to the first process whose file name is
 * EXPLORER.EXE, opening that process and reading the account from its token. FindShellProcess
 * returns an open handle, and FindInteractiveAccount wraps it in an OwnedHandle so it is closed on
 * every exit, including an exception. The same token route names the account this process runs as.
 * The string functions only reduce the optional account to a name or to kNobody.
 * SomebodyInASession asks the session list instead, so it also sees users who have no shell
 * running.
 */
#include "common/profile/InteractiveUser.h"

#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "common/system/Owned.h"

namespace noctara {
namespace {

// Opens the process token for query, reads its user SID and looks the SID up. Any step that does
// not return kSuccess gives nothing, and the token guard closes whatever was opened. The domain is
// read but not kept.
std::optional<InteractiveAccount> Owner(sys::Processes& processes, sys::Handle shell) {
  sys::OwnedHandle token(processes);
  if (processes.OpenProcessToken(shell, sys::tokenaccess::kQuery, token.Receive()) != sys::error::kSuccess) {
    return std::nullopt;
  }
  std::string sid;
  if (processes.GetTokenUser(token.get(), &sid) != sys::error::kSuccess) return std::nullopt;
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
  // Both separators count, so "C:\Windows\explorer.exe" and "C:explorer.exe" both leave
  // "explorer.exe"; a name with neither separator is compared whole.
  const std::size_t separator = name.find_last_of("\\:");
  const std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
  if (last.size() != kShell.size()) return false;
  for (std::size_t i = 0; i < last.size(); ++i) {
    // Only ASCII a-z are raised to capitals, so "Explorer.exe" matches, while any other byte must
    // equal kShell's byte as it is.
    const char letter = last[i] >= 'a' && last[i] <= 'z' ? static_cast<char>(last[i] - 'a' + 'A') : last[i];
    if (letter != kShell[i]) return false;
  }
  return true;
}

sys::Handle FindShellProcess(sys::System& system) {
  sys::Processes& processes = system.processes;
  const sys::OwnedHandle snapshot(processes, processes.CreateProcessSnapshot());
  if (!snapshot) return sys::kNoHandle;
  sys::ProcessEntry entry;
  for (bool more = processes.FirstProcess(snapshot.get(), &entry); more;
       more = processes.NextProcess(snapshot.get(), &entry)) {
    // The first shell decides, whether or not it can be opened.
    if (IsShellFileName(entry.exeFile)) {
      // Whatever OpenProcess gives for this entry is the answer; later shells in the snapshot are
      // not tried.
      return processes.OpenProcess(sys::processaccess::kAllAccess, false, entry.processId);
    }
  }
  return sys::kNoHandle;
}

std::optional<InteractiveAccount> FindInteractiveAccount(sys::System& system) {
  try {
    const sys::OwnedHandle shell(system.processes, FindShellProcess(system));
    if (!shell) return std::nullopt;
    // The shell handle stays open until Owner has read its token, and is closed when shell leaves
    // scope.
    return Owner(system.processes, shell.get());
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
  // The current-process handle goes straight to Owner, which opens and closes only its token; this
  // handle is not wrapped for closing.
  const std::optional<InteractiveAccount> own = Owner(system.processes, sys::kCurrentProcess);
  return own ? own->name : kNobody;
}

std::optional<bool> SomebodyInASession(sys::System& system) {
  std::vector<std::uint32_t> sessions;
  // A failed enumeration gives nothing rather than false, so callers can tell "cannot tell" from
  // "nobody".
  if (!system.sessions.EnumerateSessions(&sessions)) return std::nullopt;
  std::string user;
  for (const std::uint32_t session : sessions) {
    // A session that ended between the two calls has nobody in it.
    if (system.sessions.QuerySessionUserName(session, &user) && !user.empty()) return true;
  }
  return false;
}

}  // namespace noctara

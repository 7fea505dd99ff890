#include "common/InteractiveUser.h"

#include <exception>
#include <string_view>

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

std::string OwnerName(sys::Processes& processes, sys::Handle shell) {
  sys::Handle token = sys::kNoHandle;
  if (processes.OpenProcessToken(shell, sys::tokenaccess::kQuery, &token) != sys::error::kSuccess) return kNobody;
  HandleCloser tokenCloser(processes, token);
  std::string sid;
  if (processes.GetTokenUser(token, &sid) != sys::error::kSuccess) return kNobody;
  std::string name;
  std::string domain;
  if (processes.LookupAccountSid(sid, &name, &domain) != sys::error::kSuccess) return kNobody;
  return name;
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

std::string GetInteractiveUser(sys::System& system) {
  try {
    const sys::Handle shell = FindShellProcess(system);
    if (shell == sys::kNoHandle) return kNobody;
    HandleCloser shellCloser(system.processes, shell);
    return OwnerName(system.processes, shell);
  } catch (const std::exception&) {
    // Out of memory on the way: nobody found, and the handles were closed by their guards.
    return kNobody;
  }
}

}  // namespace noctara

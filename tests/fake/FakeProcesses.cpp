/*
 * Simulates processes, their handles, tokens and named mutexes on top of the shared kernel's
 * handle table. The public table is the live process list, and each snapshot copies it when
 * created, so later starts and ends do not change an enumeration already under way. Process
 * handles map to process ids. When a process ends, its exit code is kept while a handle to it is
 * open, and GetExitCodeProcess reports that code. Each token handle carries its own TokenState,
 * and CloseHandle clears whichever of these maps holds the handle.
 */
#include "tests/fake/FakeProcesses.h"

#include <algorithm>

namespace noctara::fake {

std::uint32_t FakeProcesses::Start(const std::string& exeFile, const std::string& ownerSid) {
  Process process;
  // Ids step by 4 from 1000, so the first process is 1004. The assignment updates nextId_ before
  // its value is copied.
  process.id = nextId_ += 4;
  process.exeFile = exeFile;
  process.ownerSid = ownerSid;
  table.push_back(process);
  return process.id;
}

void FakeProcesses::End(std::uint32_t id) {
  // Its exit code stays only for a handle that can still ask for it.
  const Process* process = Find(id);
  // The exit code is stored for each open handle naming this id. With no such handle nothing is
  // kept, and a handle opened later for the id reports 0.
  for (const auto& [handle, processId] : processHandles_) {
    if (process && processId == id) endedExitCodes_[id] = process->exitCode;
  }
  // Every entry with the id is removed. Its open handles stay open and now answer as they do for
  // an ended process.
  table.erase(std::remove_if(table.begin(), table.end(), [id](const Process& p) { return p.id == id; }), table.end());
}

void FakeProcesses::EndAll(const std::string& exeFile) {
  // Unlike End, this stores no exit codes, so handles to these processes later report 0.
  table.erase(std::remove_if(table.begin(), table.end(), [&](const Process& p) { return p.exeFile == exeFile; }),
              table.end());
}

FakeProcesses::Process* FakeProcesses::Find(std::uint32_t id) {
  for (Process& process : table) {
    if (process.id == id) return &process;
  }
  return nullptr;
}

std::uint32_t FakeProcesses::TokenGroupsBytes(const std::vector<sys::TokenGroup>& groups) {
  std::uint32_t bytes = 8;  // GroupCount, padded
  for (const sys::TokenGroup& group : groups) {
    // A SID string has two dashes before its first sub-authority, so the dash count minus two
    // gives the sub-authority count. For example, S-1-5-32-544 has four dashes, which gives two
    // sub-authorities and adds 16 + 8 + 8 = 32 bytes.
    const auto subAuthorities = static_cast<std::uint32_t>(std::count(group.sid.begin(), group.sid.end(), '-')) - 2;
    bytes += 16 + 8 + 4 * subAuthorities;  // SID_AND_ATTRIBUTES, then the SID itself
  }
  return bytes;
}

sys::Handle FakeProcesses::CreateProcessSnapshot() {
  kernel_.Record("CreateToolhelp32Snapshot");
  if (snapshotFails) return sys::kNoHandle;
  const sys::Handle snapshot = kernel_.Open(HandleKind::Snapshot);
  // The snapshot copies the table as it is now, with its cursor at 0.
  snapshots_[snapshot] = {table, 0};
  return snapshot;
}

bool FakeProcesses::FirstProcess(sys::Handle snapshot, sys::ProcessEntry* entry) {
  auto it = snapshots_.find(snapshot);
  if (it == snapshots_.end()) return false;
  // Resetting the cursor lets FirstProcess restart an enumeration at any time.
  it->second.second = 0;
  return NextProcess(snapshot, entry);
}

bool FakeProcesses::NextProcess(sys::Handle snapshot, sys::ProcessEntry* entry) {
  auto it = snapshots_.find(snapshot);
  if (it == snapshots_.end()) return false;
  auto& [processes, cursor] = it->second;
  // An unknown snapshot fails without a last error. Only running off the end sets one, which lets
  // callers tell the end of the list from a failure.
  if (cursor >= processes.size()) {
    kernel_.lastError = 18;  // ERROR_NO_MORE_FILES
    return false;
  }
  entry->processId = processes[cursor].id;
  entry->exeFile = processes[cursor].exeFile;
  ++cursor;
  return true;
}

sys::Handle FakeProcesses::OpenHandleFor(std::uint32_t processId) {
  // Opens a process handle without checking the table, so other fakes can hand out handles for
  // processes they start.
  const sys::Handle handle = kernel_.Open(HandleKind::Process);
  processHandles_[handle] = processId;
  return handle;
}

sys::Handle FakeProcesses::OpenProcess(std::uint32_t access, bool, std::uint32_t processId) {
  kernel_.Record("OpenProcess " + std::to_string(processId) + " " + Hex(access));
  Process* process = Find(processId);
  // An id that is not in the table, including a process that has ended, is refused in the same way
  // as a process that cannot be opened.
  if (!process || !process->canOpen) {
    kernel_.lastError = sys::error::kAccessDenied;
    return sys::kNoHandle;
  }
  return OpenHandleFor(processId);
}

std::uint32_t FakeProcesses::WaitForSingleObject(sys::Handle object, std::uint32_t) {
  auto it = processHandles_.find(object);
  if (it == processHandles_.end()) return sys::wait::kFailed;
  Process* process = Find(it->second);
  // A handle whose process has already left the table is signalled at once.
  if (!process) return sys::wait::kObject0;
  // The timeout argument is ignored. Each wait while waitsUntilExit is above zero uses up one and
  // times out: with 2, two waits time out and the third ends the process and signals.
  if (process->waitsUntilExit > 0) {
    --process->waitsUntilExit;
    return sys::wait::kTimeout;
  }
  // Ending the process here stores its exit code for the open handles, so GetExitCodeProcess
  // called after the wait reports that code.
  End(process->id);
  return sys::wait::kObject0;
}

bool FakeProcesses::GetExitCodeProcess(sys::Handle process, std::uint32_t* exitCode) {
  auto it = processHandles_.find(process);
  if (it == processHandles_.end()) {
    kernel_.lastError = sys::error::kInvalidHandle;
    return false;
  }
  // A process still in the table reports the still-active code. An ended one reports its kept
  // code, or 0 if none was kept.
  if (Find(it->second)) {
    *exitCode = sys::kStillActive;
  } else {
    const auto ended = endedExitCodes_.find(it->second);
    *exitCode = ended == endedExitCodes_.end() ? 0 : ended->second;
  }
  return true;
}

sys::ErrorCode FakeProcesses::OpenThreadToken(std::uint32_t, bool, sys::Handle* token) {
  *token = sys::kNoHandle;
  // With no thread token groups set, the thread has no token and the output stays empty.
  if (!threadTokenGroups) return sys::error::kNoToken;
  *token = kernel_.Open(HandleKind::Token);
  // Thread tokens name no user, so GetTokenUser refuses them.
  tokens_[*token] = TokenState{"", *threadTokenGroups};
  return sys::error::kSuccess;
}

sys::Handle FakeProcesses::OpenTokenFor(const std::string& sid) {
  const sys::Handle token = kernel_.Open(HandleKind::Token);
  // The token has no groups and session 0 until the caller sets them.
  tokens_[token] = TokenState{sid, {}};
  return token;
}

sys::ErrorCode FakeProcesses::OpenProcessToken(sys::Handle process, std::uint32_t access, sys::Handle* token) {
  kernel_.Record("OpenProcessToken " + Hex(access));
  *token = sys::kNoHandle;
  // The pseudo-handle for the calling process gets a token built from the test's process fields.
  // It is marked as this process's own, which is what lets AdjustTokenPrivilege work on it.
  if (process == sys::kCurrentProcess) {
    if (processTokenFails) return sys::error::kAccessDenied;
    *token = kernel_.Open(HandleKind::Token);
    tokens_[*token] = TokenState{processUserSid, processTokenGroups, true};
    return sys::error::kSuccess;
  }
  auto it = processHandles_.find(process);
  // The handle must be mapped to a process and also still open as a Process handle in the kernel.
  if (it == processHandles_.end() || !kernel_.IsOpen(process, HandleKind::Process)) return sys::error::kInvalidHandle;
  Process* owner = Find(it->second);
  if (!owner || !owner->tokenReadable) return sys::error::kAccessDenied;
  *token = OpenTokenFor(owner->ownerSid);
  // The token takes the session of the process that owns it.
  tokens_[*token].session = owner->session;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::GetTokenGroups(sys::Handle token, std::uint32_t bufferBytes,
                                             std::vector<sys::TokenGroup>* groups, std::uint32_t* neededBytes) {
  *neededBytes = 0;
  auto it = tokens_.find(token);
  if (it == tokens_.end()) return sys::error::kInvalidHandle;
  *neededBytes = TokenGroupsBytes(it->second.groups);
  // The needed size is set even when the call fails, so callers can probe with a small buffer. A
  // single group such as S-1-5-32-544 needs 40 bytes, so a call with 0 bytes fails and a call with
  // 40 bytes succeeds.
  if (*neededBytes > bufferBytes) return sys::error::kInsufficientBuffer;
  *groups = it->second.groups;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::GetTokenUser(sys::Handle token, std::string* sid) {
  auto it = tokens_.find(token);
  if (it == tokens_.end()) return sys::error::kInvalidHandle;
  // An empty sid means the token names no user.
  if (it->second.sid.empty()) return sys::error::kAccessDenied;
  *sid = it->second.sid;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::GetTokenSessionId(sys::Handle token, std::uint32_t* session) {
  auto it = tokens_.find(token);
  if (it == tokens_.end()) return sys::error::kInvalidHandle;
  *session = it->second.session;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::AdjustTokenPrivilege(sys::Handle token, const std::string& privilege, bool enable) {
  kernel_.Record("AdjustTokenPrivileges " + privilege + (enable ? " on" : " off"));
  auto it = tokens_.find(token);
  if (it == tokens_.end()) return sys::error::kInvalidHandle;
  // Only the process's own token carries privileges here.
  if (!it->second.ofThisProcess || processPrivileges.count(privilege) == 0) return sys::error::kNotAllAssigned;
  // Only enabledPrivileges changes. It is a set, so repeating an enable or a disable changes
  // nothing further.
  if (enable) {
    enabledPrivileges.insert(privilege);
  } else {
    enabledPrivileges.erase(privilege);
  }
  return sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::LookupAccountSid(const std::string& sid, std::string* name, std::string* domain) {
  auto it = accounts.find(sid);
  // An unknown SID fails in the same way as an account marked lookupFails.
  if (it == accounts.end() || it->second.lookupFails) return sys::error::kNoneMapped;
  *name = it->second.name;
  *domain = it->second.domain;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::DuplicateTokenEx(sys::Handle token, std::uint32_t access, sys::ImpersonationLevel level,
                                               sys::TokenType type, sys::Handle* duplicate) {
  *duplicate = sys::kNoHandle;
  // Each request is logged before any check, so a test sees calls that fail as well.
  duplications.push_back(Duplication{access, level, type});
  auto it = tokens_.find(token);
  if (it == tokens_.end()) return sys::error::kInvalidHandle;
  if (duplicateFails) return sys::error::kAccessDenied;
  *duplicate = kernel_.Open(HandleKind::Token);
  // The duplicate copies the whole token state: its user, groups, session and own-process mark.
  tokens_[*duplicate] = it->second;
  return sys::error::kSuccess;
}

std::string FakeProcesses::TokenSid(sys::Handle token) const {
  auto it = tokens_.find(token);
  // Unknown or closed tokens give an empty string.
  return it == tokens_.end() ? "" : it->second.sid;
}

sys::ErrorCode FakeProcesses::CreateMutex(const std::string& name, sys::Handle* mutex) {
  kernel_.Record("CreateMutex " + name);
  *mutex = sys::kNoHandle;
  // The name exists if another program holds it or if any of this fake's open handles does,
  // compared with letter case. A handle is opened and recorded either way, so only the returned
  // code tells a second creator that the name was already there.
  bool existed = mutexesOfOthers.count(name) != 0;
  for (const auto& open : mutexes_) existed = existed || open.second == name;
  *mutex = kernel_.Open(HandleKind::Mutex);
  mutexes_[*mutex] = name;
  return existed ? sys::error::kAlreadyExists : sys::error::kSuccess;
}

sys::ErrorCode FakeProcesses::OpenMutex(std::uint32_t access, const std::string& name, sys::Handle* mutex) {
  kernel_.Record("OpenMutex " + name + " " + Hex(access));
  *mutex = sys::kNoHandle;
  // The last error is assigned and returned in one step, so callers reading either one see the
  // same code.
  if (mutexesRefusingAccess.count(name) != 0) return kernel_.lastError = sys::error::kAccessDenied;
  // Names are compared as written: Windows tells mutexes apart by letter case.
  bool exists = mutexesOfOthers.count(name) != 0;
  for (const auto& open : mutexes_) exists = exists || open.second == name;
  // A name that neither other programs nor this fake hold does not exist, so there is nothing to
  // open.
  if (!exists) return kernel_.lastError = sys::error::kFileNotFound;
  *mutex = kernel_.Open(HandleKind::Mutex);
  mutexes_[*mutex] = name;
  return sys::error::kSuccess;
}

bool FakeProcesses::CloseHandle(sys::Handle handle) {
  // The handle is tried as each kind in turn. Key, Pipe, Environment and the other kinds left out
  // of this list are refused here.
  for (HandleKind kind :
       {HandleKind::Snapshot, HandleKind::Process, HandleKind::Thread, HandleKind::Token, HandleKind::Mutex}) {
    if (kernel_.IsOpen(handle, kind)) {
      // Every per-kind map is cleared for the handle; erasing from a map that lacks the handle
      // does nothing.
      snapshots_.erase(handle);
      if (const auto process = processHandles_.find(handle); process != processHandles_.end()) {
        // An ended process's exit code is kept only while a handle can still ask for it.
        endedExitCodes_.erase(process->second);
      }
      processHandles_.erase(handle);
      tokens_.erase(handle);
      mutexes_.erase(handle);
      return kernel_.Close(handle, kind);
    }
  }
  kernel_.lastError = sys::error::kInvalidHandle;
  return false;
}

}  // namespace noctara::fake

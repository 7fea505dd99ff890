#pragma once
// A process table with owners, accounts, and the tokens of the calling thread and process.
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "tests/fake/FakeKernel.h"
#include "common/system/Processes.h"

namespace noctara::fake {

class FakeProcesses : public sys::Processes {
 public:
  explicit FakeProcesses(FakeKernel& kernel) : kernel_(kernel) {}

  struct Process {
    std::uint32_t id = 0;
    std::string exeFile;
    std::string ownerSid;
    bool canOpen = true;       // OpenProcess succeeds
    bool tokenReadable = true;  // OpenProcessToken and GetTokenUser succeed
    int waitsUntilExit = 0;     // WaitForSingleObject times out this many times, then signals
    std::uint32_t exitCode = 0;  // what GetExitCodeProcess reports once it has ended
    std::uint32_t session = 1;   // its token's terminal-services session
  };
  struct Account {
    std::string name;
    std::string domain = "AULA";
    bool lookupFails = false;
  };

  // Starts a process owned by sid; returns its id. The table keeps snapshot order.
  std::uint32_t Start(const std::string& exeFile, const std::string& ownerSid = "");
  void End(std::uint32_t id);
  void EndAll(const std::string& exeFile);
  Process* Find(std::uint32_t id);
  std::vector<Process> table;
  std::map<std::string, Account> accounts;  // by SID
  void AddAccount(const std::string& sid, const std::string& name) { accounts[sid] = Account{name}; }

  bool snapshotFails = false;
  // Groups of the calling thread's token (none: the thread has no token) and of the process's.
  std::optional<std::vector<sys::TokenGroup>> threadTokenGroups;
  std::vector<sys::TokenGroup> processTokenGroups;
  bool processTokenFails = false;
  // The user the calling process runs as (its token's user); empty: the token names none.
  std::string processUserSid;
  // The privileges the process's token holds, and those of them enabled now.
  std::set<std::string> processPrivileges;
  std::set<std::string> enabledPrivileges;
  bool duplicateFails = false;

  // What DuplicateTokenEx was asked for, in order.
  struct Duplication {
    std::uint32_t access;
    sys::ImpersonationLevel level;
    sys::TokenType type;
  };
  std::vector<Duplication> duplications;
  // The owner SID a token stands for, while it is open.
  std::string TokenSid(sys::Handle token) const;
  // A token handle standing for a user, for other fakes (the session's user token).
  sys::Handle OpenTokenFor(const std::string& sid);

  // Size of a TOKEN_GROUPS list as 64-bit Windows lays it out.
  static std::uint32_t TokenGroupsBytes(const std::vector<sys::TokenGroup>& groups);

  sys::Handle CreateProcessSnapshot() override;
  bool FirstProcess(sys::Handle snapshot, sys::ProcessEntry* entry) override;
  bool NextProcess(sys::Handle snapshot, sys::ProcessEntry* entry) override;
  sys::Handle OpenProcess(std::uint32_t access, bool inheritHandle, std::uint32_t processId) override;
  std::uint32_t WaitForSingleObject(sys::Handle object, std::uint32_t milliseconds) override;
  bool GetExitCodeProcess(sys::Handle process, std::uint32_t* exitCode) override;
  sys::ErrorCode OpenThreadToken(std::uint32_t access, bool openAsSelf, sys::Handle* token) override;
  sys::ErrorCode OpenProcessToken(sys::Handle process, std::uint32_t access, sys::Handle* token) override;
  sys::ErrorCode GetTokenGroups(sys::Handle token, std::uint32_t bufferBytes, std::vector<sys::TokenGroup>* groups,
                                std::uint32_t* neededBytes) override;
  sys::ErrorCode GetTokenUser(sys::Handle token, std::string* sid) override;
  sys::ErrorCode GetTokenSessionId(sys::Handle token, std::uint32_t* session) override;
  sys::ErrorCode AdjustTokenPrivilege(sys::Handle token, const std::string& privilege, bool enable) override;
  sys::ErrorCode LookupAccountSid(const std::string& sid, std::string* name, std::string* domain) override;
  sys::ErrorCode DuplicateTokenEx(sys::Handle token, std::uint32_t access, sys::ImpersonationLevel level,
                                  sys::TokenType type, sys::Handle* duplicate) override;
  // Named mutexes that other programs hold open.
  std::set<std::string> mutexesOfOthers;
  // Mutexes of others that exist but whose access lists refuse this process (a service's, say).
  std::set<std::string> mutexesRefusingAccess;
  sys::ErrorCode CreateMutex(const std::string& name, sys::Handle* mutex) override;
  sys::ErrorCode OpenMutex(std::uint32_t access, const std::string& name, sys::Handle* mutex) override;
  bool CloseHandle(sys::Handle handle) override;

  // A handle for a process of the table, for other fakes that start processes.
  sys::Handle OpenHandleFor(std::uint32_t processId);

 private:
  struct TokenState {
    std::string sid;
    std::vector<sys::TokenGroup> groups;
    bool ofThisProcess = false;
    std::uint32_t session = 0;
  };
  FakeKernel& kernel_;
  std::uint32_t nextId_ = 1000;
  std::map<sys::Handle, std::pair<std::vector<Process>, std::size_t>> snapshots_;
  std::map<sys::Handle, std::uint32_t> processHandles_;
  std::map<std::uint32_t, std::uint32_t> endedExitCodes_;  // by process id
  std::map<sys::Handle, TokenState> tokens_;
  std::map<sys::Handle, std::string> mutexes_;  // open mutex handles by name
};

}  // namespace noctara::fake

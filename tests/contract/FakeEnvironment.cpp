#include "tests/contract/ContractEnvironment.h"
#include "tests/fake/FakeWindows.h"

namespace noctara::contract {
namespace {

class FakeEnvironment : public Environment {
 public:
  FakeEnvironment() {
    // As Wine and an elevated administrator on Windows: the process token lists Administrators.
    windows_.processes.processTokenGroups = {{"S-1-1-0", 7}, {"S-1-5-32-544", 15}, {"S-1-5-4", 7}, {"S-1-5-11", 7}};
    windows_.processes.processPrivileges = {sys::privilege::kTakeOwnership, "SeBackupPrivilege", "SeRestorePrivilege",
                                            "SeShutdownPrivilege"};
    windows_.files.PutDirectory(ScratchFolder());
    windows_.shell.AddProgram(ProgramThatEndsSoon(), 6);
    // It ends with 3, as the real stand-in does.
    windows_.shell.exitCodeOf = [](const fake::FakeShell::Execution&) { return 3u; };
    windows_.sessions.programs[ProgramThatEndsSoon()] = {3, 0};
    // As Windows 7 with a user at the console: the services' session and the user's.
    windows_.sessions.sessionUsers = std::map<std::uint32_t, std::string>{{0, ""}, {1, "tests"}};
  }
  sys::System& System() override { return windows_.system; }
  std::string ScratchKey() const override { return "\\SOFTWARE\\NoctaraContract"; }
  std::string ScratchFolder() const override { return "C:\\users\\tests\\scratch"; }
  int OpenHandles() const override { return windows_.OpenHandles(); }
  // The fake's manager runs any service it knows; the path is only recorded.
  std::string ServiceProgram() const override { return "C:\\tests\\contract_service.exe"; }
  std::string ProgramThatEndsSoon() const override { return "C:\\tests\\ends_soon.exe"; }
  void MakeReadOnlyAndHidden(const std::string& file) override {
    windows_.files.SetFileAttributes(file, sys::fileattribute::kReadOnly | sys::fileattribute::kHidden);
  }
  void MakeRegistryLink(const std::string& link, const std::string& target) override {
    windows_.registry.MakeLink(link, target);
  }
  void MakeKeyLockedByAnotherUser(const std::string& path, const std::string& ownerSid) override {
    windows_.registry.SetSecurity(path, ownerSid,
                                  sys::AccessList{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess,
                                                          sys::sid::kEveryone}}});
  }
  void KeepSystemOn(bool on) override {
    if (on) {
      *windows_.machine.executionState |= sys::executionstate::kSystemRequired;
    } else {
      *windows_.machine.executionState &= ~sys::executionstate::kSystemRequired;
    }
  }
  // The fake's agent takes no share of COM: the thread is where the test put it.
  bool ThreadInComApartment() override { return inApartment_; }
  void JoinSingleThreadedApartment() override { inApartment_ = true; }
  void LeaveComApartment() override { inApartment_ = false; }
  bool IsWine() const override { return false; }

 private:
  fake::FakeWindows windows_;
  bool inApartment_ = false;
};

}  // namespace

std::unique_ptr<Environment> MakeEnvironment() { return std::make_unique<FakeEnvironment>(); }

}  // namespace noctara::contract

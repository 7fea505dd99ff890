// The security of registry keys as the removal relies on it, identical over the fake and over
// Windows: an open key's owner and list, a key another user closed to everybody, and the tree
// deletion that takes such keys over.
#include <gtest/gtest.h>

#include "common/setup/Removal.h"
#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

using sys::AccessList;
using sys::Handle;
using sys::RegRoot;
namespace keyaccess = sys::keyaccess;
namespace error = sys::error;

// A pupil's account: no group of the caller's, no administrator.
constexpr const char* kPupil = "S-1-5-21-1004336348-1177238915-682003330-1005";

class RegistrySecurityContract : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = MakeEnvironment();
    handlesBefore_ = env_->OpenHandles();
  }
  void TearDown() override {
    DeleteRegKey(env_->System(), RegRoot::LocalMachine, "\\SOFTWARE", "NoctaraContract");
    if (handlesBefore_ >= 0) {
      EXPECT_EQ(env_->OpenHandles(), handlesBefore_) << "a handle was left open";
    }
  }

  sys::Registry& Reg() { return env_->System().registry; }
  sys::RegistrySecurity& Security() { return env_->System().registrySecurity; }
  std::string Key(const std::string& below = "") const {
    return below.empty() ? env_->ScratchKey() : env_->ScratchKey() + "\\" + below;
  }
  std::string Named(const std::string& below) const { return "HKEY_LOCAL_MACHINE" + Key(below); }
  void Make(const std::string& below) {
    Handle key = sys::kNoHandle;
    ASSERT_EQ(Reg().CreateKey(RegRoot::LocalMachine, Key(below), keyaccess::kAllAccess, &key), error::kSuccess);
    Reg().CloseKey(key);
  }
  // The error of opening the key (as itself) with that access; the key closed again.
  sys::ErrorCode OpenError(const std::string& below, std::uint32_t access) {
    Handle key = sys::kNoHandle;
    const sys::ErrorCode result = Reg().OpenKeyNoLink(RegRoot::LocalMachine, Key(below), access, &key);
    if (result == error::kSuccess) Reg().CloseKey(key);
    return result;
  }
  // The process's token with the take-ownership privilege enabled; the caller closes it.
  Handle TakeOwnershipEnabled() {
    Handle token = sys::kNoHandle;
    EXPECT_EQ(env_->System().processes.OpenProcessToken(
                  sys::kCurrentProcess, sys::tokenaccess::kAdjustPrivileges | sys::tokenaccess::kQuery, &token),
              error::kSuccess);
    EXPECT_EQ(env_->System().processes.AdjustTokenPrivilege(token, sys::privilege::kTakeOwnership, true),
              error::kSuccess);
    return token;
  }
  void GiveUp(Handle token) {
    EXPECT_EQ(env_->System().processes.AdjustTokenPrivilege(token, sys::privilege::kTakeOwnership, false),
              error::kSuccess);
    env_->System().processes.CloseHandle(token);
  }

  std::unique_ptr<Environment> env_;
  int handlesBefore_ = 0;
};

TEST_F(RegistrySecurityContract, AnOpenKeysListIsWrittenThroughItsHandleAndHoldsAtOnce) {
  Make("Registro");
  Handle key = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKeyNoLink(RegRoot::LocalMachine, Key("Registro"), keyaccess::kWriteDac, &key), error::kSuccess);
  const AccessList list{true,
                        {{sys::acetype::kDeny, 0, keyaccess::kSetValue, sys::sid::kEveryone},
                         {sys::acetype::kAllow, 0, keyaccess::kAllAccess, sys::sid::kAdministrators}}};
  EXPECT_EQ(Security().SetOpenKeyAccessList(key, list), error::kSuccess);
  std::string owner;
  EXPECT_EQ(Security().GetKeyOwner(key, &owner), error::kAccessDenied) << "opened without READ_CONTROL";
  Reg().CloseKey(key);

  AccessList read;
  ASSERT_EQ(Security().GetKeyAccessList("MACHINE" + Key("Registro"), &read), error::kSuccess);
  ASSERT_GE(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0], list.entries[0]);
  EXPECT_EQ(read.entries[1], list.entries[1]);
  EXPECT_EQ(OpenError("Registro", keyaccess::kSetValue), error::kAccessDenied);
  EXPECT_EQ(OpenError("Registro", keyaccess::kRead), error::kSuccess);
}

TEST_F(RegistrySecurityContract, AKeyAnotherUserClosedOpensOnlyToTakeItsOwnership) {
  Make("Usuarios");
  env_->MakeKeyLockedByAnotherUser(Key("Usuarios\\pepe"), kPupil);
  for (const std::uint32_t access : {keyaccess::kRead, keyaccess::kEnumerateSubKeys | keyaccess::kDelete,
                                     keyaccess::kReadControl, keyaccess::kWriteDac, keyaccess::kWriteOwner}) {
    EXPECT_EQ(OpenError("Usuarios\\pepe", access), error::kAccessDenied) << "access " << std::hex << access;
  }

  const Handle token = TakeOwnershipEnabled();
  Handle key = sys::kNoHandle;
  if (env_->IsWine()) {
    EXPECT_EQ(OpenError("Usuarios\\pepe", keyaccess::kWriteOwner), error::kAccessDenied);
    GiveUp(token);
    GTEST_SKIP() << "Wine 8 gives no WRITE_OWNER for the take-ownership privilege: the key stays closed";
  }
  ASSERT_EQ(Reg().OpenKeyNoLink(RegRoot::LocalMachine, Key("Usuarios\\pepe"), keyaccess::kWriteOwner, &key),
            error::kSuccess);
  EXPECT_EQ(OpenError("Usuarios\\pepe", keyaccess::kWriteOwner | keyaccess::kReadControl), error::kAccessDenied)
      << "the privilege gives WRITE_OWNER and nothing more";
  EXPECT_EQ(Security().SetKeyOwner(key, kPupil), error::kInvalidOwner) << "an account not in the caller's token";
  EXPECT_EQ(Security().SetKeyOwner(key, sys::sid::kAdministrators), error::kSuccess);
  Reg().CloseKey(key);
  GiveUp(token);

  // The owner may always read and change the list, whatever it says.
  ASSERT_EQ(Reg().OpenKeyNoLink(RegRoot::LocalMachine, Key("Usuarios\\pepe"),
                                keyaccess::kReadControl | keyaccess::kWriteDac, &key),
            error::kSuccess);
  std::string owner;
  EXPECT_EQ(Security().GetKeyOwner(key, &owner), error::kSuccess);
  EXPECT_EQ(owner, sys::sid::kAdministrators);
  EXPECT_EQ(OpenError("Usuarios\\pepe", keyaccess::kRead), error::kAccessDenied) << "the list still denies";
  EXPECT_EQ(Security().SetOpenKeyAccessList(
                key, AccessList{true, {{sys::acetype::kAllow, 0, keyaccess::kAllAccess, sys::sid::kAdministrators}}}),
            error::kSuccess);
  Reg().CloseKey(key);
  EXPECT_EQ(OpenError("Usuarios\\pepe", keyaccess::kAllAccess), error::kSuccess);
}

TEST_F(RegistrySecurityContract, APrivilegeTheTokenDoesNotHoldIsNotAssigned) {
  Handle token = sys::kNoHandle;
  ASSERT_EQ(env_->System().processes.OpenProcessToken(
                sys::kCurrentProcess, sys::tokenaccess::kAdjustPrivileges | sys::tokenaccess::kQuery, &token),
            error::kSuccess);
  EXPECT_EQ(env_->System().processes.AdjustTokenPrivilege(token, "SeCreateTokenPrivilege", true),
            error::kNotAllAssigned);
  env_->System().processes.CloseHandle(token);
}

// The removal's tree deletion: every key a user closed is taken over and goes, a closed link as
// the link itself, and what the link leads to is left as it was.
TEST_F(RegistrySecurityContract, ATreeDeletionTakesOverTheKeysAUserClosedAndNamesThem) {
  Make("Destino\\Hijo");
  Make("Arbol\\Usuarios\\ana");
  Make("Arbol\\Usuarios\\pepe\\Hijo");
  env_->MakeRegistryLink(Key("Arbol\\Usuarios\\Enlace"), Key("Destino"));
  env_->MakeKeyLockedByAnotherUser(Key("Arbol\\Usuarios\\pepe\\Hijo"), kPupil);
  env_->MakeKeyLockedByAnotherUser(Key("Arbol\\Usuarios\\pepe"), kPupil);
  env_->MakeKeyLockedByAnotherUser(Key("Arbol\\Usuarios\\Enlace"), kPupil);
  ASSERT_EQ(OpenError("Arbol\\Usuarios\\pepe", keyaccess::kRead), error::kAccessDenied);
  if (env_->IsWine()) GTEST_SKIP() << "Wine 8 gives no WRITE_OWNER for the take-ownership privilege";
  AccessList targetBefore;
  ASSERT_EQ(Security().GetKeyAccessList("MACHINE" + Key("Destino"), &targetBefore), error::kSuccess);

  const std::vector<std::string> takenOver = DeleteRegKey(env_->System(), RegRoot::LocalMachine, Key(), "Arbol");
  EXPECT_EQ(takenOver, (std::vector<std::string>{Named("Arbol\\Usuarios\\pepe"), Named("Arbol\\Usuarios\\pepe\\Hijo"),
                                                 Named("Arbol\\Usuarios\\Enlace")}));
  EXPECT_EQ(OpenError("Arbol", keyaccess::kRead), error::kFileNotFound);
  EXPECT_EQ(OpenError("Destino\\Hijo", keyaccess::kAllAccess), error::kSuccess) << "the link's target untouched";
  AccessList targetAfter;
  ASSERT_EQ(Security().GetKeyAccessList("MACHINE" + Key("Destino"), &targetAfter), error::kSuccess);
  EXPECT_EQ(targetAfter.entries, targetBefore.entries);
}

}  // namespace
}  // namespace noctara::contract

// Version, system folder and tokens, identical over the fake and over Windows (and Wine, which
// runs every program as an elevated administrator).
#include <gtest/gtest.h>

#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

class MachineContract : public ::testing::Test {
 protected:
  void SetUp() override { env_ = MakeEnvironment(); }
  std::unique_ptr<Environment> env_;
};

TEST_F(MachineContract, VersionIsAnNtRelease) {
  sys::OsVersion version;
  ASSERT_TRUE(env_->System().machine.GetVersion(&version));
  EXPECT_EQ(version.platformId, sys::platform::kNt);
  EXPECT_GE(version.major, 5u);
  // The name is the one of the release the version record gives, read the same way twice.
  EXPECT_EQ(WindowsVersionName(env_->System()), WindowsVersionName(ClassifyWindowsVersion(version)));
}

TEST_F(MachineContract, SystemFolderFitsOrReportsTheSizeNeeded) {
  sys::Machine& machine = env_->System().machine;
  std::string folder;
  const std::uint32_t length = machine.GetSystemDirectory(260, &folder);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, 260u);
  EXPECT_EQ(folder.size(), length);
  EXPECT_EQ(AsciiLower(folder.substr(folder.size() - 9)), "\\system32");
  EXPECT_EQ(GetSystemDir(env_->System()), folder);

  std::string untouched = "sin cambios";
  EXPECT_EQ(machine.GetSystemDirectory(4, &untouched), length + 1);
  EXPECT_EQ(untouched, "sin cambios");
}

TEST_F(MachineContract, ThisBuildIsNoThirtyTwoBitProgramOnSixtyFourBitWindows) {
  // The contract cases are built for 64-bit Windows only, where the answer that makes the 32-bit
  // installer and uninstaller refuse to run must be no.
  EXPECT_FALSE(env_->System().machine.IsWow64());
}

TEST_F(MachineContract, ThreadWithoutImpersonationHasNoToken) {
  sys::Handle token = sys::kNoHandle;
  EXPECT_EQ(env_->System().processes.OpenThreadToken(sys::tokenaccess::kQuery, true, &token), sys::error::kNoToken);
}

TEST_F(MachineContract, ProcessTokenGroupsNeedRoomAndListAdministrators) {
  sys::Processes& processes = env_->System().processes;
  sys::Handle token = sys::kNoHandle;
  ASSERT_EQ(processes.OpenProcessToken(sys::kCurrentProcess, sys::tokenaccess::kQuery, &token), sys::error::kSuccess);
  std::vector<sys::TokenGroup> groups;
  std::uint32_t needed = 0;
  EXPECT_EQ(processes.GetTokenGroups(token, 0, &groups, &needed), sys::error::kInsufficientBuffer);
  EXPECT_GT(needed, 16u);
  EXPECT_EQ(processes.GetTokenGroups(token, 16, &groups, &needed), sys::error::kInsufficientBuffer);
  const std::uint32_t asked = needed;
  ASSERT_EQ(processes.GetTokenGroups(token, asked, &groups, &needed), sys::error::kSuccess);
  EXPECT_EQ(needed, asked);
  bool administrators = false;
  for (const auto& group : groups) administrators = administrators || group.sid == "S-1-5-32-544";
  EXPECT_TRUE(administrators);
  EXPECT_TRUE(processes.CloseHandle(token));
  EXPECT_TRUE(IsAdministrator(env_->System()));
}

// Whoever shows a system text ends its sentence, so the text itself ends in neither a full stop
// nor a blank or line break; and each code has a text of its own.
TEST_F(MachineContract, ErrorTextsAreOpenSentencesOfTheirOwn) {
  sys::Machine& machine = env_->System().machine;
  const sys::ErrorCode codes[] = {sys::error::kFileNotFound, sys::error::kAccessDenied, sys::error::kCantRead,
                                  sys::error::kServiceNotActive};
  for (const sys::ErrorCode code : codes) {
    const std::string text = machine.ErrorMessage(code);
    ASSERT_FALSE(text.empty()) << code;
    EXPECT_NE(text.back(), '.') << code << ": " << text;
    EXPECT_GT(static_cast<unsigned char>(text.back()), ' ') << code << ": " << text;
  }
  EXPECT_NE(machine.ErrorMessage(sys::error::kFileNotFound), machine.ErrorMessage(sys::error::kAccessDenied));
}

}  // namespace
}  // namespace noctara::contract

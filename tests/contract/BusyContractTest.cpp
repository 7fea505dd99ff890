// What tells that a PC nobody uses is still working: another program's named mutex seen without
// making one, the power manager's execution state, and Windows Update's installer.
#include <gtest/gtest.h>

#include "common/windows/NamedMutex.h"
#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

class BusyContract : public ::testing::Test {
 protected:
  void SetUp() override { env_ = MakeEnvironment(); }
  std::unique_ptr<Environment> env_;
};

TEST_F(BusyContract, AMutexIsSeenWhileItsMakerHoldsItAndNeverMadeByLooking) {
  sys::Processes& processes = env_->System().processes;
  const std::string name = "Global\\NoctaraQLM.Contrato.Ocupado";
  sys::Handle opened = 1;
  EXPECT_EQ(processes.OpenMutex(sys::mutexaccess::kSynchronize, name, &opened), sys::error::kFileNotFound);
  EXPECT_EQ(opened, sys::kNoHandle);
  EXPECT_FALSE(NamedMutexExists(processes, name));

  sys::Handle maker = sys::kNoHandle;
  ASSERT_EQ(processes.CreateMutex(name, &maker), sys::error::kSuccess) << "looking made none";
  ASSERT_EQ(processes.OpenMutex(sys::mutexaccess::kSynchronize, name, &opened), sys::error::kSuccess);
  ASSERT_NE(opened, sys::kNoHandle);
  EXPECT_TRUE(processes.CloseHandle(opened));
  EXPECT_TRUE(NamedMutexExists(processes, name));
  EXPECT_TRUE(NamedMutexExists(processes, name));

  // Gone with its maker's handle: the looks kept none of their own open.
  EXPECT_TRUE(processes.CloseHandle(maker));
  EXPECT_FALSE(NamedMutexExists(processes, name));
  EXPECT_LE(env_->OpenHandles(), 0);
}

TEST_F(BusyContract, AProgramKeepingTheSystemOnShowsInTheExecutionState) {
  sys::Machine& machine = env_->System().machine;
  env_->KeepSystemOn(true);
  std::uint32_t kept = 0;
  const bool asked = machine.GetSystemExecutionState(&kept);
  env_->KeepSystemOn(false);
  ASSERT_TRUE(asked);
  if (env_->IsWine()) GTEST_SKIP() << "Wine 8 answers ES_USER_PRESENT alone, whatever programs ask for";
  EXPECT_NE(kept & sys::executionstate::kSystemRequired, 0u) << "state " << kept;
}

TEST_F(BusyContract, TheUpdateInstallerIsIdleWhileNothingInstallsAndComIsLeftAsItWas) {
  ASSERT_FALSE(env_->ThreadInComApartment());
  bool busy = true;
  const std::uint32_t result = env_->System().updateAgent.GetInstallerIsBusy(&busy);
  EXPECT_FALSE(env_->ThreadInComApartment()) << "the agent's look left the thread in COM";
  ASSERT_EQ(result, sys::hresult::kOk);
  EXPECT_FALSE(busy);
}

// A thread with windows is in a single-threaded apartment already: the agent answers there too,
// and the thread stays in its apartment.
TEST_F(BusyContract, TheUpdateInstallerAnswersInTheCallersOwnApartmentAndLeavesItThere) {
  env_->JoinSingleThreadedApartment();
  bool busy = true;
  const std::uint32_t result = env_->System().updateAgent.GetInstallerIsBusy(&busy);
  const bool stillInApartment = env_->ThreadInComApartment();
  env_->LeaveComApartment();
  EXPECT_TRUE(stillInApartment);
  ASSERT_EQ(result, sys::hresult::kOk);
  EXPECT_FALSE(busy);
}

}  // namespace
}  // namespace noctara::contract

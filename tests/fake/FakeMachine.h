#pragma once
// The version record, the system folder, the text of error codes and the execution state.
#include <optional>

#include "tests/fake/FakeKernel.h"
#include "common/system/Machine.h"

namespace noctara::fake {

class FakeMachine : public sys::Machine {
 public:
  explicit FakeMachine(FakeKernel& kernel) : kernel_(kernel) {}

  // Windows 7 SP1 unless a test says otherwise; versionFails makes GetVersionEx fail.
  sys::OsVersion version{sys::platform::kNt, 6, 1, 7601, "Service Pack 1"};
  bool versionFails = false;
  std::string systemDirectory = "C:\\Windows\\system32";
  bool systemDirectoryFails = false;

  bool GetVersion(sys::OsVersion* out) override;
  std::uint32_t GetSystemDirectory(std::uint32_t bufferChars, std::string* folder) override;
  sys::ErrorCode GetLastError() override { return kernel_.lastError; }
  bool wow64 = false;
  bool IsWow64() override { return wow64; }
  // "Error de sistema N." — tests compare with this, never with Windows' own wording.
  std::string ErrorMessage(sys::ErrorCode code) override;
  // What programs asked the power manager for; nothing: it cannot be asked.
  std::optional<std::uint32_t> executionState = sys::executionstate::kUserPresent;
  bool GetSystemExecutionState(std::uint32_t* state) override;
  bool hibernationAllowed = true;
  bool hibernateFails = false;
  int hibernations = 0;
  bool IsHibernationAllowed() override;
  bool Hibernate() override;

 private:
  FakeKernel& kernel_;
};

}  // namespace noctara::fake

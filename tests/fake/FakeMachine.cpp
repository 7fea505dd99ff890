/*
 * Answers system queries from fields a test sets. Each failure flag makes its call fail and leaves
 * an error in the shared kernel's last error. The power calls also log themselves in the kernel's
 * list of calls.
 */
#include "tests/fake/FakeMachine.h"

namespace noctara::fake {

bool FakeMachine::GetVersion(sys::OsVersion* out) {
  if (versionFails) {
    kernel_.lastError = sys::error::kInvalidParameter;
    return false;
  }
  *out = version;
  return true;
}

std::uint32_t FakeMachine::GetSystemDirectory(std::uint32_t bufferChars, std::string* folder) {
  if (systemDirectoryFails) {
    kernel_.lastError = sys::error::kAccessDenied;
    return 0;
  }
  const auto length = static_cast<std::uint32_t>(systemDirectory.size());
  // Mirrors a buffer that is too small. With the default 19-character folder and a 10-character
  // buffer it returns 20, the size needed with the terminator, and leaves folder untouched.
  if (length >= bufferChars) return length + 1;
  *folder = systemDirectory;
  return length;
}

bool FakeMachine::GetSystemExecutionState(std::uint32_t* state) {
  kernel_.Record("CallNtPowerInformation SystemExecutionState");
  // An empty executionState makes the call fail without setting any last error.
  if (!executionState) return false;
  *state = *executionState;
  return true;
}

bool FakeMachine::IsHibernationAllowed() { return hibernationAllowed; }

bool FakeMachine::Hibernate() {
  kernel_.Record("SetSuspendState hibernate");
  if (hibernateFails) {
    kernel_.lastError = sys::error::kAccessDenied;
    return false;
  }
  ++hibernations;
  return true;
}

std::string FakeMachine::ErrorMessage(sys::ErrorCode code) { return "Error de sistema " + std::to_string(code); }

}  // namespace noctara::fake

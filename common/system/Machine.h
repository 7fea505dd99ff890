#pragma once
// Facts about the running Windows: version record, system folder, last error and its text, and
// the execution state programs asked the power manager for.
#include <string>

#include "common/system/Types.h"

namespace noctara::sys {

namespace platform {
constexpr std::uint32_t kWin32s = 0;
constexpr std::uint32_t kWindows = 1;  // 95, 98, Me
constexpr std::uint32_t kNt = 2;
}  // namespace platform

// The ES_ flags of SetThreadExecutionState, as the system's execution state combines them.
namespace executionstate {
constexpr std::uint32_t kSystemRequired = 0x00000001;
constexpr std::uint32_t kDisplayRequired = 0x00000002;
constexpr std::uint32_t kUserPresent = 0x00000004;
constexpr std::uint32_t kAwayModeRequired = 0x00000040;
}  // namespace executionstate

// The fields of OSVERSIONINFO that the version classification reads.
struct OsVersion {
  std::uint32_t platformId = 0;
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::string servicePack;  // szCSDVersion
};

class Machine {
 public:
  virtual ~Machine() = default;
  // GetVersionEx; false when the query fails.
  virtual bool GetVersion(OsVersion* version) = 0;
  // GetSystemDirectory with a buffer of bufferChars characters: the length copied when it fits,
  // else the size needed (terminating NUL included); 0 on failure. folder is set only when it fits.
  virtual std::uint32_t GetSystemDirectory(std::uint32_t bufferChars, std::string* folder) = 0;
  virtual ErrorCode GetLastError() = 0;
  // True when this is a 32-bit program running on 64-bit Windows (IsWow64Process).
  virtual bool IsWow64() = 0;
  // The system's message text for an error code (FormatMessage from the system table).
  virtual std::string ErrorMessage(ErrorCode code) = 0;
  // CallNtPowerInformation(SystemExecutionState): the executionstate flags some program holds
  // now; false when the power manager cannot be asked.
  virtual bool GetSystemExecutionState(std::uint32_t* state) = 0;
  // IsPwrHibernateAllowed: the hardware can hibernate and hibernation is turned on.
  virtual bool IsHibernationAllowed() = 0;
  // SetSuspendState to hibernate, not forced, wake events allowed: returns once the PC woke again;
  // false when it did not hibernate. The caller holds the shutdown privilege enabled.
  virtual bool Hibernate() = 0;
};

}  // namespace noctara::sys

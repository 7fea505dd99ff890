#include "service/ShutdownNotice.h"

#include <algorithm>

#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "service/ShutdownProgram.h"

namespace noctara {
namespace {

constexpr std::int32_t kMaxNoticeMinutes = 120;

}  // namespace

std::int32_t NoticeSeconds(std::int32_t configuredMinutes, bool windowsLimit) {
  std::int32_t minutes = std::min(configuredMinutes, kMaxNoticeMinutes);
  if (windowsLimit) minutes = std::min(minutes, kWindowsNoticeLimitMinutes);
  // The product wraps like the signed 32-bit number it is.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes) * 60u);
}

bool NoticeCutByWindows(std::int32_t configuredMinutes, std::int32_t noticeSeconds) {
  return noticeSeconds < NoticeSeconds(configuredMinutes, false);
}

bool WindowsLimitsNotice(sys::System& system, const std::string& command) {
  if (GetWindowsVersion(system) >= kWindows7) return false;
  try {
    const auto program = ShutdownProgramPath(system, command);
    return program && AsciiLower(*program) == AsciiLower(JoinPath(GetSystemDir(system), "shutdown.exe"));
  } catch (const SystemError&) {
    // A system folder that cannot be read starts no command either; the order says so.
    return false;
  }
}

}  // namespace noctara

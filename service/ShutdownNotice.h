#pragma once
// How long the order's notice is. Windows' own shutdown before Windows 7 refuses a notice of more
// than ten minutes (its /t takes 0 to 600 seconds), so an order with a longer one would fail on
// every XP and Vista PC and the PC would never go off.
#include <cstdint>
#include <string>

#include "common/system/System.h"

namespace noctara {

constexpr std::int32_t kWindowsNoticeLimitMinutes = 10;

// The configured minutes, at most two hours, in seconds as the signed 32-bit product they make;
// with windowsLimit, at most ten minutes.
std::int32_t NoticeSeconds(std::int32_t configuredMinutes, bool windowsLimit);
// The notice given is shorter than the configured minutes make, Windows' limit aside.
bool NoticeCutByWindows(std::int32_t configuredMinutes, std::int32_t noticeSeconds);
// The command is Windows' own shutdown of the system folder, on a release older than Windows 7.
bool WindowsLimitsNotice(sys::System& system, const std::string& command);

}  // namespace noctara

#pragma once
// Which Windows runs, whether it is supported, where its folders are, and whether the caller is
// an administrator.
#include <string>

#include "common/system/System.h"

namespace noctara {

// -1 unknown; 0 95, 1 98, 2 98 SE, 3 Me, 4 NT, 5 2000, 6 XP, 7 2003, 8 Vista, 9 7.
using WindowsVersion = int;

constexpr WindowsVersion kWindowsXP = 6;
constexpr WindowsVersion kWindowsVista = 8;
constexpr WindowsVersion kWindows7 = 9;

WindowsVersion ClassifyWindowsVersion(const sys::OsVersion& version);
WindowsVersion GetWindowsVersion(sys::System& system);
std::string WindowsVersionName(WindowsVersion code);
std::string WindowsVersionName(sys::System& system);
bool IsSupportedWindows(WindowsVersion code);
bool IsSupportedWindows(sys::System& system);

// ProgramFilesDir as stored, unexpanded and without a backslash added; never raises. failure is
// the Windows error code when it cannot be read, or holds a control character (ERROR_BAD_PATHNAME),
// and folder is then empty.
struct ProgramFilesDirRead {
  std::string folder;
  sys::ErrorCode failure = sys::error::kSuccess;
};
ProgramFilesDirRead ReadProgramFilesDir(sys::System& system);
// The same for the window programs: a failure raises SystemError with the system's message.
std::string GetProgramFilesDir(sys::System& system);

// The Windows system folder; SystemError when it cannot be read or would not fit MAX_PATH.
std::string GetSystemDir(sys::System& system);

// True when the thread's token, or the process's when the thread has none, lists the local
// Administrators group for more than deny-only, however long the token's group list.
bool IsAdministrator(sys::System& system);

}  // namespace noctara

#pragma once
// Who is logged on: the owner of the desktop shell, the first EXPLORER.EXE of a process snapshot.
// A locked or idle desktop still counts; at the logon screen no shell runs.
#include <string>

#include "common/system/System.h"

namespace noctara {

// The answer when no user is found, for whatever reason; callers compare with it exactly.
inline constexpr const char* kNobody = "nadie";

// True for a snapshot file name whose last part (after the last backslash or colon), in
// capitals, is EXPLORER.EXE.
bool IsShellFileName(const std::string& exeFile);

// A full-access handle to the first shell process of a snapshot, or kNoHandle when none is
// listed or the first cannot be opened. The caller closes it.
sys::Handle FindShellProcess(sys::System& system);

// The account name of the shell's owner, without domain, as Windows gives it; kNobody on any
// failure. Every handle obtained is closed again.
std::string GetInteractiveUser(sys::System& system);

}  // namespace noctara

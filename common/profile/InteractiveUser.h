#pragma once
// Who is logged on: the owner of the desktop shell, the first EXPLORER.EXE of a process snapshot.
// A locked or idle desktop still counts; at the logon screen no shell runs.
#include <optional>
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

// The shell's owner: his account name, without domain, as Windows gives it, and his SID as the
// shell's token names him.
struct InteractiveAccount {
  std::string name;
  std::string sid;
};
// Nothing on any failure, so that an account named like kNobody still counts as somebody. Every
// handle obtained is closed again.
std::optional<InteractiveAccount> FindInteractiveAccount(sys::System& system);
// Its name alone.
std::optional<std::string> FindInteractiveUser(sys::System& system);
// The same answer with kNobody for nothing.
std::string GetInteractiveUser(sys::System& system);

// The account name of the user this process runs as, from its own token; kNobody when it cannot
// be told. A program that runs as the user edits that user's things, not the desktop owner's.
std::string OwnUserName(sys::System& system);

// Whether any session of the machine (the console or a remote one) has a user logged on, with or
// without a shell; nothing when the session list cannot be had.
std::optional<bool> SomebodyInASession(sys::System& system);

}  // namespace noctara

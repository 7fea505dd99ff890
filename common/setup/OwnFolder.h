#pragma once
// A folder of ours in a place others may reach: one made now for the system account and
// Administrators alone, or one found owned by them (or by the account running), so that nobody
// else can have made it or put anything in it. The run's log and the one-copy lock are kept in one.
#include <string>

#include "common/system/System.h"

namespace noctara {

// Owners whose files and folders nobody but an administrator can have put there.
bool TrustedOwner(sys::System& system, const std::string& ownerSid);

enum class OwnFolderState { Found, Made, NotOurs };

// The folder at path, found as ours or made now (its parent must exist); NotOurs when it is
// someone else's, not a folder, or cannot be made.
OwnFolderState OwnFolder(sys::System& system, const std::string& path);

}  // namespace noctara

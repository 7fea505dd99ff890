#pragma once
// Whose a user's profile record is. Users may make keys below the records' key, and the maker of
// a key owns it: a record is the user's own only when he, an administrator (the Administrators
// group) or the system made it.
#include <string>

#include "common/system/System.h"

namespace noctara {

enum class RecordOwnership {
  Absent,   // no record key
  Users,    // owned by the user, the Administrators or the system
  Another,  // owned by another account, or closed so that its owner cannot be read
};

// The record key of userName, opened as itself (never through a link); userSid is his SID.
RecordOwnership UserRecordOwnership(sys::System& system, const std::string& userName, const std::string& userSid);
// The same when only the record's name is known: its owner's account is looked up and must be the
// one the record is named after.
RecordOwnership RecordOwnershipByName(sys::System& system, const std::string& userName);

}  // namespace noctara

#pragma once
// The profile a user gets when he logs on: the default or the no-saving profile in classrooms, his
// own record in offices (created from the default at his first logon), applied through the script.
#include "common/profile/InteractiveUser.h"
#include "service/IdleShutdownService.h"

namespace noctara {

// user: the account that has just logged on. His own record is applied only when it is his: made
// by him, by an administrator or by the system (the service makes it at his first logon); one
// another account made in his name gets the default profile and a warning.
void ApplyLogonProfile(IdleShutdownService& service, const InteractiveAccount& user);

}  // namespace noctara

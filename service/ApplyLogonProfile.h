#pragma once
// The profile a user gets when he logs on: the default or the no-saving profile in classrooms, his
// own record in offices (created from the default at his first logon), applied through the script.
#include <string>

#include "service/NoctaraQLM.h"

namespace noctara {

// user: the account that has just logged on.
void ApplyLogonProfile(TNoctaraQLM& service, const std::string& user);

}  // namespace noctara

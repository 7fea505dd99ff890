#pragma once
// The profile a user gets when he logs on: the default or the no-saving profile in classrooms, his
// own record in offices (created from the default at his first logon), applied through the script.
#include "service/NoctaraQLM.h"

namespace noctara {

void ApplyLogonProfile(TNoctaraQLM& service);

}  // namespace noctara

#pragma once
// What must hold before the installer changes anything: a supported Windows release, an
// administrator, and no service of our name. The explanation page and an unattended run ask
// the same question and differ only in how they tell the answer.
#include "common/system/System.h"

namespace noctara::installer {

enum class Prerequisite { Met, UnsupportedRelease, NotAdministrator, ServicePresent };

// The first that fails, in the order above.
Prerequisite CheckPrerequisites(sys::System& system);

}  // namespace noctara::installer

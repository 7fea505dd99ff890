#pragma once
// What must hold before the installer changes anything: a supported Windows release, an
// administrator, no service of our name, and a kit outside the program folder (which the
// installation empties before it copies from the kit). The explanation page and an unattended
// run ask the same question and differ only in how they tell the answer.
#include "common/system/System.h"

namespace noctara::installer {

enum class Prerequisite { Met, UnsupportedRelease, NotAdministrator, ServicePresent, KitInProgramFolder };

// The first that fails, in the order above.
Prerequisite CheckPrerequisites(sys::System& system);
// The running program (the kit it copies from) lies in the program folder or below it.
bool KitInProgramFolder(sys::System& system);

}  // namespace noctara::installer

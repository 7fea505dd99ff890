#pragma once
// What an upgrade keeps of an installation: every user's profile record, the energy records (the
// running total and the order still to be counted) and the settings. A removal for an upgrade, or
// the new package before the old one's removal, copies them to a key of their own beside the
// configuration; the next installation puts back each value it has not written itself, and drops
// the copy once it has succeeded. A real removal deletes the copy with the rest.
#include <string>
#include <vector>

#include "common/system/System.h"

namespace noctara {

struct KeptData {
  // False when there was no configuration to keep: an earlier copy then stays as it was.
  bool kept = false;
  // Records left out: another account's (a user made it in someone else's name), or closed so
  // that the administrators cannot read them.
  std::vector<std::string> recordsLeftOut;
};

// Replaces the copy with the configuration as it is now, marked with this program's version.
// Raises SystemError when the copy cannot be written; an older copy is then gone.
KeptData KeepDataForUpgrade(sys::System& system);
bool KeptDataPresent(sys::System& system);
// Writes each kept value the configuration does not hold, records included; raises SystemError
// on a refused write. Nothing without a copy.
void RestoreKeptData(sys::System& system);
// Deletes the copy. Returns the keys it had to take over, by full name.
std::vector<std::string> ForgetKeptData(sys::System& system);
// The same for a removal: a copy made by a newer version than this program's stays, as that
// version's package made it before this one's removal, for its installation to put back.
std::vector<std::string> ForgetStaleKeptData(sys::System& system);

}  // namespace noctara

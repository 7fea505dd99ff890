/*
 * Decides which installations include a part, and builds the permission tool's command lines for a
 * grant and for taking it back.
 */
#include "common/setup/InstallationParts.h"

namespace noctara::installation {

// For example, an Office installation on Windows XP has the Always, Office and WindowsXP parts;
// Never matches no installation, so such parts are only removed.
bool Includes(When when, InstallationType type, WindowsVersion version) {
  switch (when) {
    case When::Always:
      return true;
    case When::Office:
      return type == InstallationType::Office;
    case When::WindowsXP:
      return version == kWindowsXP;
    case When::NotWindowsXP:
      return version != kWindowsXP;
    case When::Never:
      break;
  }
  return false;
}

std::string GrantLine(const Grant& grant) {
  // Two blanks before the records' "-ace": the tool has always been given that line.
  const std::string action = std::string(grant.permission) == "records" ? "-actn ace  -ace" : "-actn ace -ace";
  // The first grant gives: -on "hklm\...\powercfg" -ot reg -actn ace -ace
  // "n:.\INTERACTIVE;p:full".
  return "-on \"" + std::string(grant.object) + "\" -ot reg " + action + " \"n:.\\INTERACTIVE;p:" + grant.permission +
         "\"";
}

std::string RevocationLine(const Grant& grant) {
  // Removes the INTERACTIVE trustee from the object's DACL, whatever permission was granted.
  return "-on \"" + std::string(grant.object) +
         "\" -ot reg -actn trustee -trst \"n1:.\\INTERACTIVE;ta:remtrst;w:dacl\"";
}

}  // namespace noctara::installation

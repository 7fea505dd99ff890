#pragma once
// desinstalar.exe's command line: none for the window, /? for the usage, or /quiet with an
// optional /log=FILE for an unattended run: a removal, a removal for an upgrade (/actualizacion)
// or only the keeping of the data for an upgrade (/conservar). Switch names in any case after "/"
// or "-".
#include <string>
#include <vector>

namespace noctara::uninstaller {

enum class UninstallerMode { Window, Usage, Unattended, BadSwitches };

// What an unattended run is for.
enum class UninstallPurpose {
  Removal,  // everything goes, what an upgrade would have kept too
  Upgrade,  // the users' records, the energy records and the settings kept first, then the rest removed
  KeepOnly  // those kept, nothing removed: run by a newer package before an older one's removal
};

struct UninstallerCommand {
  UninstallerMode mode = UninstallerMode::Window;
  UninstallPurpose purpose = UninstallPurpose::Removal;
  std::string logPath;  // empty: no log, as for every BadSwitches
  std::string error;    // for BadSwitches: what is wrong, in Spanish
};

UninstallerCommand ParseUninstallerCommand(const std::vector<std::string>& arguments);

// The usage, in Spanish, lines ending in "\r\n".
std::string UninstallerUsage();

}  // namespace noctara::uninstaller

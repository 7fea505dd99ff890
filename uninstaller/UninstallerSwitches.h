#pragma once
// desinstalar.exe's command line: none for the window, /? for the usage, or /quiet with an
// optional /log=FILE for an unattended removal. Switch names in any case after "/" or "-".
#include <string>
#include <vector>

namespace noctara::uninstaller {

enum class UninstallerMode { Window, Usage, Unattended, BadSwitches };

struct UninstallerCommand {
  UninstallerMode mode = UninstallerMode::Window;
  std::string logPath;  // empty: no log, as for every BadSwitches
  std::string error;    // for BadSwitches: what is wrong, in Spanish
};

UninstallerCommand ParseUninstallerCommand(const std::vector<std::string>& arguments);

// The usage, in Spanish, lines ending in "\r\n".
std::string UninstallerUsage();

}  // namespace noctara::uninstaller

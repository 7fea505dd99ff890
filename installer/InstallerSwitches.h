#pragma once
// Instalador.exe's command line: none for the wizard, /? for the usage, or /quiet with the
// wizard's choices as switches for an unattended installation. Switch names in any case after
// "/" or "-", values in any case; every choice left out takes the settings page's proposed value
// for the type, and the result passes the page's own check.
#include <string>
#include <vector>

#include "installer/install/InstallerSettings.h"

namespace noctara::installer {

enum class InstallerMode { Wizard, Usage, Unattended, BadSwitches };

struct InstallerCommand {
  InstallerMode mode = InstallerMode::Wizard;
  InstallerSettings settings;  // for Unattended
  std::string logPath;         // empty: no log, as for every BadSwitches
  std::string error;           // for BadSwitches: what is wrong, in Spanish
};

InstallerCommand ParseInstallerCommand(const std::vector<std::string>& arguments);

// The usage, in Spanish, lines ending in "\r\n".
std::string InstallerUsage();

}  // namespace noctara::installer

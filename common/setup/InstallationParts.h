#pragma once
// What an installation of Noctara is: the files and where they go, the registry keys it makes,
// the grants the permission tool gives, the start menu shortcuts and the run-once value. The
// installation walks this forward and the removal walks it back, so that a part added here is
// installed and removed alike; a part marked removal-only is one older kits left behind.
#include <string>

#include "common/profile/InstallationType.h"
#include "common/windows/SystemQueries.h"

namespace noctara::installation {

enum class Folder { System, Program };
// Which installations have a part.
enum class When { Always, Office, WindowsXP, NotWindowsXP, Never };

// True when an installation of this type on this release has a part of that kind.
bool Includes(When when, InstallationType type, WindowsVersion version);

struct File {
  const char* kitName;  // in the kit's folder
  Folder folder;
  const char* name;  // as installed
  When when;
  // As the removal has always spelt it, where that differs (names compare without regard to case).
  const char* removalName = nullptr;
};
inline constexpr File kFiles[] = {
    {"vatigard.exe", Folder::System, "vatigard.exe", When::Always, "Vatigard.exe"},
    {"noctara.dll", Folder::System, "noctara.dll", When::Always},
    {"desinstalar.exe", Folder::Program, "desinstalar.exe", When::Always},
    {"powercfg_qlmenergy_w2k_xp.cmd", Folder::Program, "powercfg_qlmenergy.cmd", When::WindowsXP},
    {"powercfg_qlmenergy_vista_w7.cmd", Folder::Program, "powercfg_qlmenergy.cmd", When::NotWindowsXP},
    {"SetACL.exe", Folder::Program, "SetACL.exe", When::Always},
    {"perfilqlm.exe", Folder::Program, "perfilqlm.exe", When::Office},
};

// Keys below HKEY_LOCAL_MACHINE, each deleted with all below it.
struct Key {
  const char* parent;
  const char* name;
  bool removalOnly;
};
inline constexpr Key kKeys[] = {
    // The event source of the first kits, under the service program's name.
    {"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application", "Vatigard", true},
    {"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application", "NoctaraQLM", false},
    {"SOFTWARE\\QLM", "Noctara", false},
    {"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\Uninstall", "NoctaraQLM", false},
};
// The configuration's own key, which an installation deletes before it writes it anew.
inline constexpr const Key& kConfigurationKey = kKeys[2];

// Keys the permission tool opens to interactive users, and takes back at the removal.
struct Grant {
  const char* object;      // as the tool names it
  const char* permission;  // "full", or "records": what keeping the users' records takes
  When when;
};
inline constexpr Grant kGrants[] = {
    {"hklm\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg", "full", When::WindowsXP},
    {"hklm\\system\\currentcontrolset\\control\\session manager\\power", "full", When::WindowsXP},
    {"hklm\\software\\qlm\\noctara\\perfil_energetico\\usuarios", "records", When::Always},
};
// The permission tool's command lines for a grant and for taking it back.
std::string GrantLine(const Grant& grant);
std::string RevocationLine(const Grant& grant);

// In the start menu folder of our shortcuts.
struct Shortcut {
  const char* fileName;
  const char* program;  // in the program folder
  const char* description;
  When when;
};
inline constexpr Shortcut kShortcuts[] = {
    {"Módulo de Configuración del perfil energético.lnk", "perfilqlm.exe", "Módulo de Configuración Energética",
     When::Office},
    // The first kits' shortcut to the uninstaller.
    {"Desinstalar Noctara de la QLM.lnk", "desinstalar.exe", "", When::Never},
};

}  // namespace noctara::installation

#include "installer/install/WriteInstallerConfiguration.h"

#include <cstdio>
#include <string>

#include "Version.h"
#include "common/InstalledPlaces.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/SystemQueries.h"
#include "common/Text.h"
#include "installer/install/OrganisationTexts.h"

namespace noctara::installer {
namespace {

// The profiles key once more, with a backslash at its end: the same key.
const std::string kProfilesKeySlash = std::string(schema::kProfilesKey) + "\\";

struct Row {
  const char* key;
  const char* name;
  int kind;
  std::string text;
};

std::string InstallDate(sys::System& system) {
  const sys::LocalTime now = system.clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", now.year % 10000, now.month % 100, now.day % 100);
  return text;
}

void Write(sys::System& system, const Row& row) {
  WriteRegistryValue(system, sys::RegRoot::LocalMachine, row.key, row.name, row.text, row.kind);
}

// After the standard rows, and only those given: a value left out keeps the service's default.
void WriteFieldSettings(sys::System& system, const FieldSettings& field) {
  if (field.trialMode) Write(system, {schema::kRootKey, schema::kTrialMode, kRegInteger, "1"});
  if (field.excludedHours) Write(system, {schema::kRootKey, schema::kExcludedHours, kRegString, *field.excludedHours});
  if (field.energyReport) Write(system, {schema::kRootKey, schema::kEnergyReport, kRegInteger, "1"});
  if (field.powerWatts) {
    Write(system, {schema::kRootKey, schema::kPowerWatts, kRegInteger, std::to_string(*field.powerWatts)});
  }
}

}  // namespace

ProgramOutcome WriteInstallerConfiguration(sys::System& system, const InstallerSettings& settings,
                                           const ProgramStyle& style) {
  const std::string installDate = InstallDate(system);
  // Clients run this as a raw command line, and not every one expands it: the folder written out,
  // and quoted so that the path's blanks neither split the program's arguments nor let Windows
  // try "C:\Program.exe" first. Found before the first write, so that a Program Files folder that
  // cannot be read ends the pass with nothing written.
  const std::string uninstallCommand = "\"" + JoinPath(ProgramFolder(system), "desinstalar.exe") + "\"";
  const auto& t = settings.profileTimeouts;
  const Row configuration[] = {
      {schema::kEventSourceKey, schema::kEventMessageFile, kRegExpandString, "%SystemRoot%\\system32\\noctara.dll"},
      {schema::kEventSourceKey, schema::kTypesSupported, kRegInteger, "31"},
      {schema::kServiceKey, "Description", kRegString,
       std::string("Servicio de Noctara de la QLM. ") + organisation::kDepartment + "."},
      {schema::kRootKey, schema::kStartService, kRegInteger, "1"},
      {schema::kRootKey, schema::kLogStart, kRegInteger, "1"},
      {schema::kRootKey, "Apagado_Automatico", kRegInteger, "1"},
      {schema::kRootKey, "Apagado_TMax_no_login", kRegInteger, std::to_string(settings.shutdownMinutes)},
      {schema::kRootKey, "Apagado_Tiempo_Espera", kRegInteger, "0"},
      {schema::kRootKey, "Apagado_Comando", kRegString, "shutdown"},
      {schema::kProfilesKey, schema::kApplyProfiles, kRegInteger, std::to_string(settings.applyProfile)},
      {schema::kProfilesKey, schema::kNoSavingProfile, kRegInteger, "0"},
      {schema::kProfilesKey, schema::kScreenSaverOffLoggedOut, kRegInteger, "0"},
      {schema::kProfilesKey, schema::kScreenSaverOffAlways, kRegInteger, "0"},
      {schema::kProfilesKey, "Idioma", kRegString, settings.LanguageName()},
      {schema::kProfilesKey, schema::kInstallationType, kRegString, settings.InstallationTypeName()},
      {kProfilesKeySlash.c_str(), schema::kApplyAtLogon, kRegInteger, "1"},
      {kProfilesKeySlash.c_str(), schema::kLogProfiles, kRegInteger, "1"},
      {schema::kDefaultProfileKey, "Monitor_AC", kRegInteger, std::to_string(t[0])},
      {schema::kDefaultProfileKey, "Monitor_DC", kRegInteger, std::to_string(t[1])},
      {schema::kDefaultProfileKey, "Disco_AC", kRegInteger, std::to_string(t[2])},
      {schema::kDefaultProfileKey, "Disco_DC", kRegInteger, std::to_string(t[3])},
      {schema::kDefaultProfileKey, "Susp_AC", kRegInteger, std::to_string(t[4])},
      {schema::kDefaultProfileKey, "Susp_DC", kRegInteger, std::to_string(t[5])},
      {schema::kDefaultProfileKey, "Hib_AC", kRegInteger, std::to_string(t[6])},
      {schema::kDefaultProfileKey, "Hib_DC", kRegInteger, std::to_string(t[7])},
      {schema::kUsersKey, schema::kUsersNote, kRegString,
       "Directorio de configuración del perfil para cada usuario en entorno de despachos"},
      {schema::kDefaultProfileKey, schema::kHibernation, kRegInteger, std::to_string(settings.hibernation)},
  };
  for (const Row& row : configuration) Write(system, row);
  WriteFieldSettings(system, settings.field);

  // Only ever switched on: a computer whose hibernation was turned off on purpose keeps it off.
  ProgramOutcome hibernation{true, 0};
  if (settings.hibernation == 1) {
    hibernation = RunAndWait(system, style, JoinPath(GetSystemDir(system), "powercfg.exe"), " /hibernate on");
  }

  const std::string programFiles = "%PROGRAMFILES%\\QLM\\Noctara";
  const std::string uninstaller = programFiles + "\\desinstalar.exe";
  const Row uninstallEntry[] = {
      {schema::kUninstallKey, "DisplayName", kRegString, "Noctara QLM"},
      {schema::kUninstallKey, "DisplayVersion", kRegString, kNoctaraRelease},
      {schema::kUninstallKey, "Contact", kRegString, organisation::kContact},
      {schema::kUninstallKey, "Comments", kRegString, organisation::kComments},
      {schema::kUninstallKey, "DisplayIcon", kRegExpandString, uninstaller},
      {schema::kUninstallKey, "VersionMajor", kRegString, "2"},
      {schema::kUninstallKey, "VersionMinor", kRegString, "0"},
      {schema::kUninstallKey, "HelpLink", kRegString, organisation::kHelpLink},
      {schema::kUninstallKey, "URLInfoAbout", kRegString, organisation::kAboutLink},
      {schema::kUninstallKey, "NoModify", kRegInteger, "1"},
      {schema::kUninstallKey, "NoRepair", kRegInteger, "1"},
      {schema::kUninstallKey, "InstallDate", kRegString, installDate},
      {schema::kUninstallKey, "Publisher", kRegString, std::string(organisation::kContact) + "."},
      {schema::kUninstallKey, "EstimatedSize", kRegInteger, "6000"},
      {schema::kUninstallKey, "URLUpdateInfo", kRegString, organisation::kUpdateLink},
      {schema::kUninstallKey, "UninstallString", kRegString, uninstallCommand},
      {schema::kUninstallKey, "InstallLocation", kRegExpandString, programFiles},
  };
  for (const Row& row : uninstallEntry) Write(system, row);
  return hibernation;
}

}  // namespace noctara::installer

#include "installer/install/WriteInstallerConfiguration.h"

#include <cstdio>
#include <string>

#include "Version.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/InstalledPlaces.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"
#include "installer/install/OrganisationTexts.h"

namespace noctara::installer {
namespace {

using namespace schema;

// The profiles key once more, with a backslash at its end: the same key.
const std::string kProfilesKeySlash = std::string(kProfilesKey) + "\\";

std::string InstallDate(sys::System& system) {
  const sys::LocalTime now = system.clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", now.year % 10000, now.month % 100, now.day % 100);
  return text;
}

// Every value goes to HKEY_LOCAL_MACHINE.
class Writer {
 public:
  explicit Writer(sys::System& system) : system_(system) {}
  void Dword(const std::string& key, const char* name, std::int32_t value) {
    WriteDword(system_, sys::RegRoot::LocalMachine, key, name, value);
  }
  void String(const std::string& key, const char* name, const std::string& text) {
    WriteString(system_, sys::RegRoot::LocalMachine, key, name, text);
  }
  void ExpandString(const std::string& key, const char* name, const std::string& text) {
    WriteExpandString(system_, sys::RegRoot::LocalMachine, key, name, text);
  }

 private:
  sys::System& system_;
};

// After the standard values, and only those given: a value left out keeps the service's default.
void WriteFieldSettings(Writer& write, const FieldSettings& field) {
  if (field.trialMode) write.Dword(kRootKey, kTrialMode, 1);
  if (field.excludedHours) write.String(kRootKey, kExcludedHours, *field.excludedHours);
  if (field.energyReport) write.Dword(kRootKey, kEnergyReport, 1);
  if (field.powerWatts) write.Dword(kRootKey, kPowerWatts, *field.powerWatts);
}

}  // namespace

ProgramOutcome WriteInstallerConfiguration(sys::System& system, const InstallerSettings& settings,
                                           const ProgramStyle& style) {
  const std::string installDate = InstallDate(system);
  // Clients run this as a raw command line, and not every one expands it: the folder written out,
  // and quoted so that the path's blanks neither split the program's arguments nor let Windows
  // try "C:\Program.exe" first. Found before the first write, so that a Program Files folder that
  // cannot be read ends the pass with nothing written.
  // Installed through the package, the one entry the control panel shows (the package hides its
  // own) removes the package, which runs the removal: nothing stays registered behind it.
  const std::string uninstallCommand =
      settings.packageCode.empty()
          ? "\"" + JoinPath(ProgramFolder(system), "desinstalar.exe") + "\""
          : "\"" + JoinPath(GetSystemDir(system), "msiexec.exe") + "\" /x " + settings.packageCode;
  Writer write(system);
  write.ExpandString(kEventSourceKey, kEventMessageFile, "%SystemRoot%\\system32\\noctara.dll");
  write.Dword(kEventSourceKey, kTypesSupported, 31);
  write.String(kServiceKey, kServiceDescription,
               std::string("Servicio de Noctara de la QLM. ") + organisation::kDepartment + ".");
  write.Dword(kRootKey, kStartService, 1);
  write.Dword(kRootKey, kLogStart, 1);
  write.Dword(kRootKey, kAutoShutdown, 1);
  write.Dword(kRootKey, kIdleMinutes, settings.shutdownMinutes);
  write.Dword(kRootKey, kShutdownDelay, 0);
  write.String(kRootKey, kShutdownCommand, "shutdown");
  write.Dword(kProfilesKey, kApplyProfiles, settings.applyProfile);
  write.Dword(kProfilesKey, kNoSavingProfile, 0);
  write.Dword(kProfilesKey, kScreenSaverOffLoggedOut, 0);
  write.Dword(kProfilesKey, kScreenSaverOffAlways, 0);
  write.String(kProfilesKey, kLanguage, LanguageName(settings.language));
  write.String(kProfilesKey, kInstallationType, InstallationTypeName(settings.type));
  write.Dword(kProfilesKeySlash, kApplyAtLogon, 1);
  write.Dword(kProfilesKeySlash, kLogProfiles, 1);
  for (const ProfileField& field : kProfileFieldsExternalOrder) {
    write.Dword(kDefaultProfileKey, field.name, settings.defaultProfile.*field.value);
  }
  write.String(kUsersKey, kUsersNote,
               "Directorio de configuración del perfil para cada usuario en entorno de despachos");
  write.Dword(kDefaultProfileKey, kHibernation, settings.hibernation);
  WriteFieldSettings(write, settings.field);

  // Only ever switched on: a computer whose hibernation was turned off on purpose keeps it off.
  ProgramOutcome hibernation{true, 0, ""};
  if (settings.hibernation == 1) {
    hibernation = RunAndWait(system, style, JoinPath(GetSystemDir(system), "powercfg.exe"), " /hibernate on");
  }

  const std::string programFiles = "%PROGRAMFILES%\\QLM\\Noctara";
  write.String(kUninstallKey, kDisplayName, "Noctara QLM");
  write.String(kUninstallKey, kDisplayVersion, kNoctaraRelease);
  write.String(kUninstallKey, kContact, organisation::kContact);
  write.String(kUninstallKey, kComments, organisation::kComments);
  write.ExpandString(kUninstallKey, kDisplayIcon, programFiles + "\\desinstalar.exe");
  write.String(kUninstallKey, kVersionMajor, kNoctaraMajor);
  write.String(kUninstallKey, kVersionMinor, kNoctaraMinor);
  write.String(kUninstallKey, kHelpLink, organisation::kHelpLink);
  write.String(kUninstallKey, kUrlInfoAbout, organisation::kAboutLink);
  write.Dword(kUninstallKey, kNoModify, 1);
  write.Dword(kUninstallKey, kNoRepair, 1);
  write.String(kUninstallKey, kInstallDate, installDate);
  write.String(kUninstallKey, kPublisher, std::string(organisation::kContact) + ".");
  write.Dword(kUninstallKey, kEstimatedSize, 6000);
  write.String(kUninstallKey, kUrlUpdateInfo, organisation::kUpdateLink);
  write.String(kUninstallKey, kUninstallString, uninstallCommand);
  write.ExpandString(kUninstallKey, kInstallLocation, programFiles);
  return hibernation;
}

}  // namespace noctara::installer

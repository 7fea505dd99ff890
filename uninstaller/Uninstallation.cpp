#include "uninstaller/Uninstallation.h"

#include <iterator>

#include "common/FileMarks.h"
#include "common/InstalledPlaces.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/Removal.h"
#include "common/ServiceControl.h"
#include "common/SystemQueries.h"
#include "common/Text.h"
#include "uninstaller/FolderRemovalCommand.h"
#include "uninstaller/Texts.h"

namespace noctara::uninstaller {
namespace {

constexpr const char* kServiceProgram = "Vatigard.exe";
constexpr const char* kMessageFile = "noctara.dll";
constexpr const char* kShortcuts[] = {kProfileToolShortcut, "Desinstalar Noctara de la QLM.lnk"};

struct KeyToDelete {
  const char* parent;
  const char* subkey;
};
constexpr KeyToDelete kConfigurationKeys[] = {
    {"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application", "Vatigard"},
    {"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application", "NoctaraQLM"},
    {"SOFTWARE\\QLM", "Noctara"},
    {"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\Uninstall", "NoctaraQLM"},
};

constexpr const char* kRevocations[] = {
    "-on \"hklm\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg\" -ot reg -actn trustee "
    "-trst \"n1:.\\INTERACTIVE;ta:remtrst;w:dacl\"",
    "-on \"hklm\\system\\currentcontrolset\\control\\session manager\\power\" -ot reg -actn trustee "
    "-trst \"n1:.\\INTERACTIVE;ta:remtrst;w:dacl\"",
    "-on \"hklm\\software\\qlm\\noctara\\perfil_energetico\\usuarios\" -ot reg -actn trustee "
    "-trst \"n1:.\\INTERACTIVE;ta:remtrst;w:dacl\"",
};

// The first rows of kRevocations: Windows' own power keys.
constexpr std::size_t kPowerKeyRevocations = 2;

bool Exists(sys::System& system, const std::string& path) {
  sys::FileInfo info;
  return system.files.GetFileInfo(path, &info);
}

// Deletes the file; true when nothing is left there (a file never there counts as deleted).
bool Delete(sys::System& system, const std::string& path) {
  // Installed from a CD by an older installer, the file may still be read-only.
  ClearReadOnly(system, path);
  system.files.DeleteFile(path);
  return !Exists(system, path);
}

bool KeyPresent(sys::System& system, const std::string& path) {
  sys::Handle key = sys::kNoHandle;
  if (system.registry.OpenKey(sys::RegRoot::LocalMachine, path, sys::keyaccess::kRead, &key) != sys::error::kSuccess) {
    return false;
  }
  system.registry.CloseKey(key);
  return true;
}

}  // namespace

const ProgramStyle kUninstallerStyle{sys::show::kShowNormal};

void DeleteInstalledFiles(sys::System& system) {
  const std::string systemFolder = GetSystemDir(system);
  if (!Delete(system, JoinPath(systemFolder, kServiceProgram))) return;
  if (!Delete(system, JoinPath(systemFolder, kMessageFile))) return;
  RemoveStartMenuShortcuts(system);
}

void RemoveStartMenuShortcuts(sys::System& system) {
  const std::string folder = StartMenuFolder(system);
  if (folder.empty()) return;
  for (const char* shortcut : kShortcuts) system.files.DeleteFile(JoinPath(folder, shortcut));
  system.files.RemoveDirectory(folder);
}

void ScheduleProgramFolderRemoval(sys::System& system) {
  // Run at the next logon, when nothing runs from the folder any more. A plain string with the
  // folder written out: not every client that runs these values expands them.
  WriteString(system, sys::RegRoot::LocalMachine, schema::kRunOnceKey, schema::kFolderRemovalValue,
              FolderRemovalCommand(ProgramFolder(system)));
}

std::vector<std::string> DeleteConfigurationKeys(sys::System& system) {
  std::vector<std::string> takenOver;
  for (const KeyToDelete& key : kConfigurationKeys) {
    const std::vector<std::string> keys = DeleteRegKey(system, sys::RegRoot::LocalMachine, key.parent, key.subkey);
    takenOver.insert(takenOver.end(), keys.begin(), keys.end());
  }
  return takenOver;
}

Revocation RevokeProfileAccess(sys::System& system, const ProgramStyle& style) {
  const std::string setAcl = JoinPath(ProgramFolder(system), "SetACL.exe");
  Revocation revocation;
  for (std::size_t row = 0; row < std::size(kRevocations); ++row) {
    revocation.runs.push_back(RunAndWait(system, style, setAcl, kRevocations[row]));
    if (row < kPowerKeyRevocations && !revocation.runs.back().Succeeded()) revocation.powerKeysGivenBack = false;
  }
  return revocation;
}

std::vector<std::string> RemainingParts(sys::System& system) {
  std::vector<std::string> parts;
  if (ServiceInstalled(system)) {
    parts.push_back(std::string("el servicio ") + schema::kServiceName);
  }
  const std::string systemFolder = GetSystemDir(system);
  for (const char* file : {kServiceProgram, kMessageFile}) {
    const std::string path = JoinPath(systemFolder, file);
    if (Exists(system, path)) parts.push_back("el archivo " + path);
  }
  for (const KeyToDelete& key : kConfigurationKeys) {
    const std::string path = JoinPath(key.parent, key.subkey);
    if (KeyPresent(system, path)) parts.push_back("la clave HKEY_LOCAL_MACHINE\\" + path);
  }
  return parts;
}

std::string LeftBehindNotice(sys::System& system) {
  const std::vector<std::string> parts = RemainingParts(system);
  if (parts.empty()) return "";
  std::string text = texts::kLeftBehind;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) text += index + 1 == parts.size() ? " y " : ", ";
    text += parts[index];
  }
  return text + ".";
}

std::string TakenOverNotice(const std::string& key) { return texts::kTakenOverPrefix + key + texts::kTakenOverSuffix; }

}  // namespace noctara::uninstaller

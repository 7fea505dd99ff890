/*
 * Takes an installation apart by walking the tables of InstallationParts, and reports what is
 * still there afterwards. The system folder's files are deleted in table order, stopping at the
 * first that stays, and the start menu shortcuts go only once every system file is gone. Key
 * deletion and grant revocation each run over their whole table, gathering DeleteRegKey's lists
 * and each tool run. RemainingParts checks the service, the system files and every key,
 * removal-only ones included, and names each one still present in a Spanish phrase.
 */
#include "common/setup/InstallationRemoval.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/FileMarks.h"
#include "common/setup/InstallationParts.h"
#include "common/setup/InstalledPlaces.h"
#include "common/setup/Removal.h"
#include "common/setup/ServiceControl.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"

namespace noctara {
namespace {

// The system folder's files, the service program first: while it cannot go, nothing else is taken.
template <typename Each>
void ForEachSystemFile(sys::System& system, const Each& each) {
  const std::string systemFolder = GetSystemDir(system);
  for (const installation::File& file : installation::kFiles) {
    if (file.folder != installation::Folder::System) continue;
    // The older spelling is used where one is given; a false from each ends the walk.
    if (!each(JoinPath(systemFolder, file.removalName ? file.removalName : file.name))) return;
  }
}

bool Exists(sys::System& system, const std::string& path) {
  sys::FileInfo info;
  return system.files.GetFileInfo(path, &info);
}

// Deletes the file; true when nothing is left there (a file never there counts as deleted).
bool Delete(sys::System& system, const std::string& path) {
  // Installed from a CD by an older installer, the file may still be read-only.
  ClearReadOnly(system, path);
  system.files.DeleteFile(path);
  // The delete's result is not trusted: success is judged by whether the path still exists.
  return !Exists(system, path);
}

bool KeyPresent(sys::System& system, const std::string& path) {
  sys::OwnedKey key(system.registry);
  return system.registry.OpenKey(sys::RegRoot::LocalMachine, path, sys::keyaccess::kRead, key.Receive()) ==
         sys::error::kSuccess;
}

}  // namespace

void DeleteInstalledFiles(sys::System& system) {
  bool allGone = true;
  // The assignment's value is the callback's answer, so the walk stops at the first file that
  // stays, and allGone is false exactly then.
  ForEachSystemFile(system, [&](const std::string& path) { return allGone = Delete(system, path); });
  if (allGone) RemoveStartMenuShortcuts(system);
}

void RemoveStartMenuShortcuts(sys::System& system) {
  const std::string folder = StartMenuFolder(system);
  // With no start menu folder found, nothing is deleted.
  if (folder.empty()) return;
  for (const installation::Shortcut& shortcut : installation::kShortcuts) {
    system.files.DeleteFile(JoinPath(folder, shortcut.fileName));
  }
  // Attempted after the shortcuts' deletion, whose results are ignored like this one's.
  system.files.RemoveDirectory(folder);
}

std::vector<std::string> DeleteConfigurationKeys(sys::System& system) {
  std::vector<std::string> takenOver;
  for (const installation::Key& key : installation::kKeys) {
    // The lists from each key are appended in kKeys order.
    const std::vector<std::string> keys = DeleteRegKey(system, sys::RegRoot::LocalMachine, key.parent, key.name);
    takenOver.insert(takenOver.end(), keys.begin(), keys.end());
  }
  return takenOver;
}

Revocation RevokeProfileAccess(sys::System& system, const ProgramStyle& style) {
  const std::string setAcl = JoinPath(ProgramFolder(system), "SetACL.exe");
  Revocation revocation;
  for (const installation::Grant& grant : installation::kGrants) {
    // Every grant is revoked, XP-only ones included on any release, and each run is kept in table
    // order.
    revocation.runs.push_back(RunAndWait(system, style, setAcl, installation::RevocationLine(grant)));
    // Windows' own power keys: the users' records go with our tree.
    if (grant.when == installation::When::WindowsXP && !revocation.runs.back().Succeeded()) {
      revocation.powerKeysGivenBack = false;
    }
  }
  return revocation;
}

std::vector<std::string> RemainingParts(sys::System& system) {
  std::vector<std::string> parts;
  if (ServiceInstalled(system)) {
    parts.push_back(std::string("el servicio ") + schema::kServiceName);
  }
  ForEachSystemFile(system, [&](const std::string& path) {
    if (Exists(system, path)) parts.push_back("el archivo " + path);
    // Returning true keeps the walk going, so every system file is checked.
    return true;
  });
  for (const installation::Key& key : installation::kKeys) {
    const std::string path = JoinPath(key.parent, key.name);
    if (KeyPresent(system, path)) parts.push_back("la clave HKEY_LOCAL_MACHINE\\" + path);
  }
  return parts;
}

}  // namespace noctara

#include "installer/install/UndoInstallation.h"

#include "common/settings/RegistrySchema.h"
#include "common/setup/InstallationParts.h"
#include "common/setup/InstallationRemoval.h"
#include "common/setup/InstalledPlaces.h"
#include "common/setup/Removal.h"
#include "common/setup/ServiceOperations.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "installer/install/InstallTexts.h"

namespace noctara::installer {
namespace {

// The organisation's key, which this run may have made, goes when nothing else of it is there.
void DeleteEmptyKey(sys::System& system, const std::string& parent, const std::string& name) {
  sys::OwnedKey key(system.registry);
  if (system.registry.OpenKey(sys::RegRoot::LocalMachine, parent, sys::keyaccess::kAllAccess, key.Receive()) !=
      sys::error::kSuccess) {
    return;
  }
  bool empty = false;
  {
    std::string subkey;
    sys::OwnedKey child(system.registry);
    if (system.registry.OpenKey(key.get(), name, sys::keyoption::kOpenLink, sys::keyaccess::kRead, child.Receive()) !=
        sys::error::kSuccess) {
      return;
    }
    empty = system.registry.EnumKey(child.get(), 0, &subkey) != sys::error::kSuccess;
  }
  if (empty) system.registry.DeleteKey(key.get(), name);
}

// The program folder's files of an installation, then the folder and the organisation's folder
// if nothing else is in them: never a file of someone else's.
void DeleteProgramFolderFiles(sys::System& system, const std::string& folder) {
  for (const installation::File& file : installation::kFiles) {
    if (file.folder == installation::Folder::Program) system.files.DeleteFile(JoinPath(folder, file.name));
  }
  if (system.files.RemoveDirectory(folder)) system.files.RemoveDirectory(folder.substr(0, folder.rfind('\\')));
}

}  // namespace

void UndoInstallation(sys::System& system, const ProgramStyle& style, Language language, RunLog& log) {
  log.Add(InstallTextIn(InstallText::Undoing, language));
  if (ServiceInstalled(system)) {
    StopServiceWait(system, "", schema::kServiceName);
    UnregisterServiceProgram(system, style);
  }
  // The service's description, written before the service was registered, is left in its key
  // when the registration did not come about.
  if (!ServiceInstalled(system)) {
    DeleteRegKey(system, sys::RegRoot::LocalMachine, "\\SYSTEM\\CurrentControlSet\\Services", schema::kServiceName);
  }
  // The grants first: the permission tool that takes them back is in the program folder.
  if (GetWindowsVersion(system) == kWindowsXP) RevokeProfileAccess(system, style);
  DeleteInstalledFiles(system);
  try {
    DeleteProgramFolderFiles(system, ProgramFolder(system));
  } catch (const SystemError&) {
    // A Program Files folder that cannot be read: the installation made no folder there either.
  }
  DeleteConfigurationKeys(system);
  DeleteEmptyKey(system, "\\SOFTWARE", "QLM");
  const std::vector<std::string> left = RemainingParts(system);
  std::string text;
  for (const std::string& part : left) text += (text.empty() ? "" : ", ") + part;
  if (!left.empty()) log.Add(InstallTextIn(InstallText::StillThere, language) + text + ".");
}

}  // namespace noctara::installer

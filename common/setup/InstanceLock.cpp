/*
 * Takes the one-copy lock by opening a fixed file exclusively, inside a folder that OwnFolder has
 * found as ours or made. The destructor releases it by closing the file and removing the folders
 * this copy recorded, each only if empty. The constructor also records whether a sharing violation
 * shows that another copy holds the file.
 */
#include "common/setup/InstanceLock.h"

#include "common/setup/OwnFolder.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"

namespace noctara {

std::string InstanceLockPath(sys::System& system) {
  const ProgramFilesDirRead programFiles = ReadProgramFilesDir(system);
  if (programFiles.failure != sys::error::kSuccess || !IsAbsolutePath(programFiles.folder)) return "";
  return JoinPath(JoinPath(JoinPath(programFiles.folder, "QLM"), kLogFolderName), kInstanceLockFileName);
}

InstanceLock::InstanceLock(sys::System& system) : system_(system) {
  const std::string path = InstanceLockPath(system);
  if (path.empty()) return;
  // The lock folder and its parent are cut at the last backslashes:
  // ...\QLM\Noctara-registros\instalacion.bloqueo gives ...\QLM\Noctara-registros, then ...\QLM.
  const std::string folder = path.substr(0, path.rfind('\\'));
  const std::string parent = folder.substr(0, folder.rfind('\\'));
  // A copy ending now may take away the empty folder between our look and our open: once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sys::FileInfo info;
    const bool madeParent = !system.files.GetFileInfo(parent, &info) && system.files.CreateDirectory(parent);
    if (OwnFolder(system, folder) == OwnFolderState::NotOurs) return;
    foldersToTidy_ = {folder};
    if (madeParent) foldersToTidy_.push_back(parent);
    const sys::ErrorCode opened = system.files.OpenFileExclusively(path, &file_);
    if (opened == sys::error::kSuccess) return;
    anotherCopyRuns_ = opened == sys::error::kSharingViolation;
    // Only a missing path, meaning the folder vanished after OwnFolder, earns the second attempt;
    // any other failure leaves the lock unheld.
    if (opened != sys::error::kPathNotFound) return;
  }
}

InstanceLock::~InstanceLock() {
  if (file_ != sys::kNoHandle) system_.files.CloseFile(file_);
  for (const std::string& folder : foldersToTidy_) system_.files.RemoveDirectory(folder);
}

}  // namespace noctara

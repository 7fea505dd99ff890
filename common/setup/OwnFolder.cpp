/*
 * Decides whether a folder can be relied on as this program's. A missing folder is created for
 * administrators only. An existing one must be a directory whose owner is one of three fixed
 * accounts, or the account of the running process as read from its token.
 */
#include "common/setup/OwnFolder.h"

#include "common/system/Owned.h"

namespace noctara {
namespace {

constexpr const char* kSystemAccount = "S-1-5-18";
constexpr const char* kAdministrators = "S-1-5-32-544";
constexpr const char* kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// The account this program runs as; empty when it cannot be read.
std::string OwnAccount(sys::System& system) {
  sys::OwnedHandle token(system.processes);
  if (system.processes.OpenProcessToken(sys::kCurrentProcess, sys::tokenaccess::kQuery, token.Receive()) !=
      sys::error::kSuccess) {
    return {};
  }
  std::string sid;
  // A token whose user cannot be read yields an empty account, which TrustedOwner never accepts as
  // a match.
  if (system.processes.GetTokenUser(token.get(), &sid) != sys::error::kSuccess) sid.clear();
  return sid;
}

}  // namespace

bool TrustedOwner(sys::System& system, const std::string& ownerSid) {
  if (ownerSid == kSystemAccount || ownerSid == kAdministrators || ownerSid == kTrustedInstaller) return true;
  return !ownerSid.empty() && ownerSid == OwnAccount(system);
}

OwnFolderState OwnFolder(sys::System& system, const std::string& path) {
  sys::FileInfo info;
  // Any failure to read the path's information counts as absent, so creation is tried; when that
  // fails as well, the answer is NotOurs.
  if (!system.files.GetFileInfo(path, &info)) {
    return system.files.CreateDirectoryForAdministrators(path) == sys::error::kSuccess ? OwnFolderState::Made
                                                                                       : OwnFolderState::NotOurs;
  }
  std::string owner;
  if (info.isDirectory && system.files.GetOwner(path, &owner) == sys::error::kSuccess && TrustedOwner(system, owner)) {
    return OwnFolderState::Found;
  }
  return OwnFolderState::NotOurs;
}

}  // namespace noctara

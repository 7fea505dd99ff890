#include "common/RunLog.h"

#include <cstdint>
#include <vector>

#include "common/Text.h"

namespace noctara {
namespace {

constexpr const char* kSystemAccount = "S-1-5-18";
constexpr const char* kAdministrators = "S-1-5-32-544";
constexpr const char* kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// The account this program runs as; empty when it cannot be read.
std::string OwnAccount(sys::System& system) {
  sys::Handle token = sys::kNoHandle;
  if (system.processes.OpenProcessToken(sys::kCurrentProcess, sys::tokenaccess::kQuery, &token) !=
      sys::error::kSuccess) {
    return {};
  }
  std::string sid;
  if (system.processes.GetTokenUser(token, &sid) != sys::error::kSuccess) sid.clear();
  system.processes.CloseHandle(token);
  return sid;
}

// Owners whose files and folders nobody but an administrator can have put there.
bool Trusted(sys::System& system, const std::string& owner) {
  if (owner == kSystemAccount || owner == kAdministrators || owner == kTrustedInstaller) return true;
  return !owner.empty() && owner == OwnAccount(system);
}

// The log's folder: made now for the system account and Administrators alone, or found owned by
// one of the trusted.
bool FolderIsOurs(sys::System& system, const std::string& folder) {
  sys::FileInfo info;
  if (!system.files.GetFileInfo(folder, &info)) {
    return system.files.CreateDirectoryForAdministrators(folder) == sys::error::kSuccess;
  }
  std::string owner;
  return info.isDirectory && system.files.GetOwner(folder, &owner) == sys::error::kSuccess && Trusted(system, owner);
}

}  // namespace

RunLog::~RunLog() {
  if (file_ != sys::kNoHandle) system_.files.CloseFile(file_);
}

bool RunLog::Open() {
  const std::size_t slash = path_.rfind('\\');
  if (!IsAbsolutePath(path_) || slash == std::string::npos || !FolderIsOurs(system_, path_.substr(0, slash))) {
    return false;
  }
  // A new file is ours; one already there only when nobody else could have made it what it is.
  const sys::ErrorCode created = system_.files.OpenFileForWriting(path_, sys::disposition::kCreateNew, &file_);
  if (created == sys::error::kSuccess) return true;
  if (created != sys::error::kFileExists ||
      system_.files.OpenFileForWriting(path_, sys::disposition::kOpenExisting, &file_) != sys::error::kSuccess) {
    return false;
  }
  sys::OpenFileFacts facts;
  if (system_.files.GetOpenFileFacts(file_, &facts) && !facts.reparsePoint && facts.linkCount == 1 &&
      Trusted(system_, facts.ownerSid)) {
    return true;
  }
  system_.files.CloseFile(file_);
  file_ = sys::kNoHandle;
  return false;
}

bool RunLog::Add(const std::string& line) {
  if (path_.empty()) return true;
  if (refused_) return false;
  if (file_ == sys::kNoHandle && !Open()) {
    refused_ = true;
    return false;
  }
  text_ += line + "\r\n";
  if (system_.files.RewriteOpenFile(file_, std::vector<std::uint8_t>(text_.begin(), text_.end()))) return true;
  system_.files.CloseFile(file_);
  file_ = sys::kNoHandle;
  refused_ = true;
  return false;
}

}  // namespace noctara

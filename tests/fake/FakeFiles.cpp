#include "tests/fake/FakeFiles.h"

#include "common/text/Text.h"

namespace noctara::fake {
namespace {

// Windows takes every path as a NUL-terminated string: what follows a NUL is never seen.
std::string AsWindowsSees(const std::string& path) { return path.substr(0, path.find('\0')); }

bool IsReadOnly(const FakeFiles::Entry& entry) { return (entry.attributes & sys::fileattribute::kReadOnly) != 0; }

}  // namespace

void FakeFiles::PutFile(const std::string& path, const std::string& content) {
  PutFile(path, std::vector<std::uint8_t>(content.begin(), content.end()));
}

void FakeFiles::PutFile(const std::string& path, std::vector<std::uint8_t> content) {
  Entry& entry = entries[AsciiLower(path)];
  entry.path = path;
  entry.isDirectory = false;
  entry.content = std::move(content);
}

void FakeFiles::PutDirectory(const std::string& path) {
  Entry& entry = entries[AsciiLower(path)];
  entry.path = path;
  entry.isDirectory = true;
}

bool FakeFiles::Exists(const std::string& path) const { return entries.count(AsciiLower(path)) != 0; }

std::string FakeFiles::Content(const std::string& path) const {
  auto it = entries.find(AsciiLower(path));
  return it == entries.end() ? "" : std::string(it->second.content.begin(), it->second.content.end());
}

bool FakeFiles::RemoveTree(const std::string& path) {
  const std::string folder = AsciiLower(path);
  bool removed = false;
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->first == folder || it->first.rfind(folder + "\\", 0) == 0) {
      it = entries.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

bool FakeFiles::GetFileInfo(const std::string& fullPath, sys::FileInfo* info) {
  const std::string path = AsWindowsSees(fullPath);
  auto it = entries.find(AsciiLower(path));
  if (it == entries.end()) return false;
  info->isDirectory = it->second.isDirectory;
  info->size = it->second.content.size();
  return true;
}

bool FakeFiles::ReadFile(const std::string& fullPath, std::vector<std::uint8_t>* content) {
  // As on Windows, a relative path is read from the current folder.
  std::string path = AsWindowsSees(fullPath);
  if (!(path.size() >= 2 && path[1] == ':') && !path.empty() && path[0] != '\\') path = currentDirectory + "\\" + path;
  auto it = entries.find(AsciiLower(path));
  if (it == entries.end() || it->second.isDirectory || it->second.unreadable) return false;
  *content = it->second.content;
  return true;
}

bool FakeFiles::WriteFile(const std::string& fullPath, const std::vector<std::uint8_t>& content) {
  const std::string path = AsWindowsSees(fullPath);
  // As on Windows, the folder must be there; a drive's root always is.
  const std::size_t slash = path.rfind('\\');
  if (slash != std::string::npos && slash > 2) {
    const auto folder = entries.find(AsciiLower(path.substr(0, slash)));
    if (folder == entries.end() || !folder->second.isDirectory) return false;
  }
  const auto existing = entries.find(AsciiLower(path));
  if (existing != entries.end() && IsReadOnly(existing->second)) return false;
  PutFile(path, content);
  return true;
}

bool FakeFiles::CopyFile(const std::string& fullFrom, const std::string& fullTo, bool failIfExists) {
  const std::string from = AsWindowsSees(fullFrom);
  const std::string to = AsWindowsSees(fullTo);
  auto it = entries.find(AsciiLower(from));
  if (it == entries.end() || it->second.isDirectory) return false;
  if (failIfExists && Exists(to)) return false;
  const auto existing = entries.find(AsciiLower(to));
  if (existing != entries.end() && IsReadOnly(existing->second)) return false;
  // The file's named streams go with it, each an entry "file:stream".
  const std::string streams = AsciiLower(from) + ":";
  std::vector<std::pair<std::string, Entry>> copies = {{to, it->second}};
  for (const auto& [name, entry] : entries) {
    if (name.rfind(streams, 0) == 0) copies.push_back({to + entry.path.substr(from.size()), entry});
  }
  for (auto& [path, entry] : copies) {
    entry.path = path;
    entries[AsciiLower(path)] = entry;
  }
  return true;
}

bool FakeFiles::MoveFileReplacing(const std::string& fullFrom, const std::string& fullTo) {
  const std::string to = AsWindowsSees(fullTo);
  const auto from = entries.find(AsciiLower(AsWindowsSees(fullFrom)));
  if (from == entries.end() || from->second.isDirectory || from->second.locked || !FolderOf(to)) return false;
  const auto existing = entries.find(AsciiLower(to));
  if (existing != entries.end() && (existing->second.isDirectory || existing->second.locked || IsReadOnly(existing->second))) {
    return false;
  }
  Entry moved = from->second;
  entries.erase(from);
  moved.path = to;
  entries[AsciiLower(to)] = moved;
  return true;
}

bool FakeFiles::DeleteFile(const std::string& fullPath) {
  const std::string path = AsWindowsSees(fullPath);
  auto it = entries.find(AsciiLower(path));
  if (it == entries.end() || it->second.isDirectory || it->second.locked || IsReadOnly(it->second)) return false;
  entries.erase(it);
  return true;
}

std::uint32_t FakeFiles::GetFileAttributes(const std::string& fullPath) {
  auto it = entries.find(AsciiLower(AsWindowsSees(fullPath)));
  if (it == entries.end()) return sys::fileattribute::kInvalid;
  if (it->second.isDirectory) return sys::fileattribute::kDirectory | it->second.attributes;
  return it->second.attributes ? it->second.attributes : sys::fileattribute::kNormal;
}

bool FakeFiles::SetFileAttributes(const std::string& fullPath, std::uint32_t attributes) {
  auto it = entries.find(AsciiLower(AsWindowsSees(fullPath)));
  if (it == entries.end()) return false;
  it->second.attributes = attributes & ~(sys::fileattribute::kDirectory | sys::fileattribute::kNormal);
  return true;
}

bool FakeFiles::RemoveDirectory(const std::string& fullPath) {
  const std::string path = AsWindowsSees(fullPath);
  const std::string folder = AsciiLower(path);
  auto it = entries.find(folder);
  if (it == entries.end() || !it->second.isDirectory) return false;
  for (const auto& [name, entry] : entries) {
    if (name.rfind(folder + "\\", 0) == 0) return false;
  }
  entries.erase(folder);
  return true;
}

bool FakeFiles::FolderOf(const std::string& path) const {
  const std::size_t slash = path.rfind('\\');
  if (slash == std::string::npos || slash <= 2) return true;
  const auto folder = entries.find(AsciiLower(path.substr(0, slash)));
  return folder != entries.end() && folder->second.isDirectory;
}

bool FakeFiles::GetFileIdentity(const std::string& fullPath, sys::FileIdentity* identity) {
  std::string path = AsWindowsSees(fullPath);
  for (char& c : path) c = c == '/' ? '\\' : c;
  const bool absolute = path.size() >= 2 && path[1] == ':';
  if (!absolute) path = currentDirectory + "\\" + path;
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t end = std::min(path.find('\\', at), path.size());
    const std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string resolved;
  for (const std::string& part : parts) resolved += (resolved.empty() ? "" : "\\") + part;
  if (resolved.size() == 2) resolved += "\\";  // a drive's root
  std::string key = AsciiLower(resolved);
  const bool root = key.size() == 3 && key[1] == ':';
  const auto it = entries.find(key);
  if (it == entries.end() && !root) return false;
  if (it != entries.end() && !it->second.otherName.empty()) key = std::min(key, AsciiLower(it->second.otherName));
  identity->volumeSerial = static_cast<std::uint32_t>(key[0]);
  identity->fileIndex = std::hash<std::string>{}(key);
  return true;
}

void FakeFiles::PutHardLink(const std::string& linkPath, const std::string& target) {
  Entry& file = entries.at(AsciiLower(target));
  file.otherName = linkPath;
  Entry link = file;
  link.path = linkPath;
  link.otherName = target;
  entries[AsciiLower(linkPath)] = link;
}

sys::ErrorCode FakeFiles::CreateDirectoryForAdministrators(const std::string& path) {
  if (Exists(path)) return sys::error::kAlreadyExists;
  if (!FolderOf(path)) return sys::error::kPathNotFound;
  PutDirectory(path);
  entries[AsciiLower(path)].administratorsOnly = true;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeFiles::GetOwner(const std::string& path, std::string* sid) {
  const auto it = entries.find(AsciiLower(path));
  if (it == entries.end()) return sys::error::kFileNotFound;
  *sid = it->second.ownerSid;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeFiles::OpenFileForWriting(const std::string& path, std::uint32_t disposition, sys::Handle* file) {
  *file = sys::kNoHandle;
  const auto it = entries.find(AsciiLower(path));
  if (disposition == sys::disposition::kCreateNew) {
    if (it != entries.end()) return sys::error::kFileExists;
    if (!FolderOf(path)) return sys::error::kPathNotFound;
    PutFile(path, std::vector<std::uint8_t>());
  } else if (it == entries.end()) {
    return sys::error::kFileNotFound;
  } else if (it->second.isDirectory || it->second.unreadable) {
    return sys::error::kAccessDenied;
  }
  *file = nextFile_++;
  openFiles[*file] = AsciiLower(path);
  return sys::error::kSuccess;
}

bool FakeFiles::GetOpenFileFacts(sys::Handle file, sys::OpenFileFacts* facts) {
  const auto open = openFiles.find(file);
  if (open == openFiles.end()) return false;
  const Entry& entry = entries.at(open->second);
  facts->linkCount = entry.otherName.empty() ? 1 : 2;
  facts->reparsePoint = entry.reparsePoint;
  facts->ownerSid = entry.ownerSid;
  return true;
}

bool FakeFiles::RewriteOpenFile(sys::Handle file, const std::vector<std::uint8_t>& content) {
  const auto open = openFiles.find(file);
  if (open == openFiles.end()) return false;
  Entry& entry = entries.at(open->second);
  entry.content = content;
  if (!entry.otherName.empty()) entries.at(AsciiLower(entry.otherName)).content = content;
  return true;
}

bool FakeFiles::CreateDirectory(const std::string& fullPath) {
  const std::string path = AsWindowsSees(fullPath);
  if (Exists(path)) return false;
  PutDirectory(path);
  return true;
}

sys::ErrorCode FakeFiles::OpenFileExclusively(const std::string& path, sys::Handle* file) {
  *file = sys::kNoHandle;
  const std::string key = AsciiLower(path);
  const auto it = entries.find(key);
  if (it == entries.end()) {
    if (!FolderOf(path)) return sys::error::kPathNotFound;
    PutFile(path, std::vector<std::uint8_t>());
  } else if (it->second.isDirectory) {
    return sys::error::kAccessDenied;
  } else if (it->second.locked) {
    return sys::error::kSharingViolation;
  }
  for (const auto& [handle, openPath] : openFiles) {
    if (openPath == key) return sys::error::kSharingViolation;
  }
  *file = nextFile_++;
  openFiles[*file] = key;
  deletedOnClose_[*file] = key;
  return sys::error::kSuccess;
}

void FakeFiles::CloseFile(sys::Handle file) {
  openFiles.erase(file);
  const auto deleted = deletedOnClose_.find(file);
  if (deleted == deletedOnClose_.end()) return;
  entries.erase(deleted->second);
  deletedOnClose_.erase(deleted);
}

}  // namespace noctara::fake

#pragma once
// A file system of Windows paths, compared without regard to letter case. A file's named stream
// is an entry of its own, "file:stream"; a read-only file is neither overwritten nor deleted.
#include <map>
#include <string>
#include <vector>

#include "common/system/Files.h"

namespace noctara::fake {

class FakeFiles : public sys::Files {
 public:
  struct Entry {
    std::string path;  // as first written
    bool isDirectory = false;
    std::vector<std::uint8_t> content;
    bool unreadable = false;
    bool locked = false;  // in use by another program: it can be neither deleted nor opened exclusively
    std::string ownerSid = kAdministratorsSid;
    bool administratorsOnly = false;  // made by CreateDirectoryForAdministrators
    bool reparsePoint = false;        // a link, opened as itself
    // A hard link: another name of this file, which a write through this name changes too.
    std::string otherName;
    std::uint32_t attributes = 0;  // fileattribute bits besides kDirectory
  };
  static constexpr const char* kAdministratorsSid = "S-1-5-32-544";
  std::map<std::string, Entry> entries;  // by lower-cased path
  std::string currentDirectory = "C:\\";
  std::string moduleFileName = "C:\\Windows\\system32\\vatigard.exe";

  void PutFile(const std::string& path, const std::string& content);
  void PutFile(const std::string& path, std::vector<std::uint8_t> content);
  void PutDirectory(const std::string& path);
  bool Exists(const std::string& path) const;
  std::string Content(const std::string& path) const;
  // Removes a folder and everything below it; false when nothing is there.
  bool RemoveTree(const std::string& path);
  // Makes linkPath a second name of the existing file target.
  void PutHardLink(const std::string& linkPath, const std::string& target);
  // Files open for writing, by handle: their path.
  std::map<sys::Handle, std::string> openFiles;

  bool GetFileInfo(const std::string& path, sys::FileInfo* info) override;
  bool ReadFile(const std::string& path, std::vector<std::uint8_t>* content) override;
  bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& content) override;
  bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileReplacing(const std::string& from, const std::string& to) override;
  bool DeleteFile(const std::string& path) override;
  std::uint32_t GetFileAttributes(const std::string& path) override;
  bool SetFileAttributes(const std::string& path, std::uint32_t attributes) override;
  bool CreateDirectory(const std::string& path) override;
  bool RemoveDirectory(const std::string& path) override;
  sys::ErrorCode CreateDirectoryForAdministrators(const std::string& path) override;
  sys::ErrorCode GetOwner(const std::string& path, std::string* sid) override;
  sys::ErrorCode OpenFileForWriting(const std::string& path, std::uint32_t disposition, sys::Handle* file) override;
  bool GetOpenFileFacts(sys::Handle file, sys::OpenFileFacts* facts) override;
  // As Windows resolves the path: against the current folder, '/' as '\\', "." and ".." taken
  // away; a hard link has its target's identity.
  bool GetFileIdentity(const std::string& path, sys::FileIdentity* identity) override;
  bool RewriteOpenFile(sys::Handle file, const std::vector<std::uint8_t>& content) override;
  sys::ErrorCode OpenFileExclusively(const std::string& path, sys::Handle* file) override;
  void CloseFile(sys::Handle file) override;
  std::string GetCurrentDirectory() override { return currentDirectory; }
  std::string GetModuleFileName() override { return moduleFileName; }

 private:
  // The folder a path is in exists (a drive's root always does).
  bool FolderOf(const std::string& path) const;
  sys::Handle nextFile_ = 0xF100;
  std::map<sys::Handle, std::string> deletedOnClose_;  // exclusive opens, by handle: their path
};

}  // namespace noctara::fake

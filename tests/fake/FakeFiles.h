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
    bool locked = false;  // in use: it cannot be deleted
    std::uint32_t attributes = 0;  // fileattribute bits besides kDirectory
  };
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

  bool GetFileInfo(const std::string& path, sys::FileInfo* info) override;
  bool ReadFile(const std::string& path, std::vector<std::uint8_t>* content) override;
  bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& content) override;
  bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) override;
  bool DeleteFile(const std::string& path) override;
  std::uint32_t GetFileAttributes(const std::string& path) override;
  bool SetFileAttributes(const std::string& path, std::uint32_t attributes) override;
  bool CreateDirectory(const std::string& path) override;
  bool RemoveDirectory(const std::string& path) override;
  std::string GetCurrentDirectory() override { return currentDirectory; }
  std::string GetModuleFileName() override { return moduleFileName; }
};

}  // namespace noctara::fake

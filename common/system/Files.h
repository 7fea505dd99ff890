#pragma once
// Files and folders.
#include <cstdint>
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

namespace fileattribute {
constexpr std::uint32_t kReadOnly = 0x01;
constexpr std::uint32_t kHidden = 0x02;
constexpr std::uint32_t kDirectory = 0x10;
constexpr std::uint32_t kNormal = 0x80;  // a file with no other attribute
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;
}  // namespace fileattribute

struct FileInfo {
  bool isDirectory = false;
  std::uint64_t size = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // The directory entry of a path; false when nothing exists there.
  virtual bool GetFileInfo(const std::string& path, FileInfo* info) = 0;
  // The whole file, opened read-only.
  virtual bool ReadFile(const std::string& path, std::vector<std::uint8_t>* content) = 0;
  virtual bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& content) = 0;
  // Copies the file with its attributes and its named streams ("file:stream"). A read-only
  // destination is not overwritten.
  virtual bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) = 0;
  // A file, or one named stream of it ("file:stream"); a read-only file is not deleted.
  virtual bool DeleteFile(const std::string& path) = 0;
  // GetFileAttributes: fileattribute bits, kInvalid when nothing is there.
  virtual std::uint32_t GetFileAttributes(const std::string& path) = 0;
  virtual bool SetFileAttributes(const std::string& path, std::uint32_t attributes) = 0;
  virtual bool CreateDirectory(const std::string& path) = 0;
  // Removes an empty folder; false when it is not empty or not there.
  virtual bool RemoveDirectory(const std::string& path) = 0;
  virtual std::string GetCurrentDirectory() = 0;
  // Full path of the running program file.
  virtual std::string GetModuleFileName() = 0;
};

}  // namespace noctara::sys

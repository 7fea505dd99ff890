#pragma once
#include "common/system/Files.h"

namespace noctara::win32 {

class Win32Files : public sys::Files {
 public:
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
  bool GetFileIdentity(const std::string& path, sys::FileIdentity* identity) override;
  bool GetOpenFileFacts(sys::Handle file, sys::OpenFileFacts* facts) override;
  bool RewriteOpenFile(sys::Handle file, const std::vector<std::uint8_t>& content) override;
  sys::ErrorCode OpenFileExclusively(const std::string& path, sys::Handle* file) override;
  void CloseFile(sys::Handle file) override;
  std::string GetCurrentDirectory() override;
  std::string GetModuleFileName() override;
};

}  // namespace noctara::win32

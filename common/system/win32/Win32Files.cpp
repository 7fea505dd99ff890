#include "common/system/win32/Win32Files.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/WideText.h"

namespace noctara::win32 {

bool Win32Files::GetFileInfo(const std::string& path, sys::FileInfo* info) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  info->isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info->size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool Win32Files::ReadFile(const std::string& path, std::vector<std::uint8_t>* content) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  content->clear();
  bool ok = true;
  BYTE buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    content->insert(content->end(), buffer, buffer + read);
  }
  CloseHandle(file);
  return ok;
}

bool Win32Files::WriteFile(const std::string& path, const std::vector<std::uint8_t>& content) {
  HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      content.empty() || (::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                          written == content.size());
  CloseHandle(file);
  return ok;
}

bool Win32Files::CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), failIfExists) != FALSE;
}

bool Win32Files::DeleteFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != FALSE; }

std::uint32_t Win32Files::GetFileAttributes(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

bool Win32Files::SetFileAttributes(const std::string& path, std::uint32_t attributes) {
  return SetFileAttributesW(Wide(path).c_str(), attributes) != FALSE;
}

bool Win32Files::CreateDirectory(const std::string& path) {
  return CreateDirectoryW(Wide(path).c_str(), nullptr) != FALSE;
}

bool Win32Files::RemoveDirectory(const std::string& path) { return RemoveDirectoryW(Wide(path).c_str()) != FALSE; }

std::string Win32Files::GetCurrentDirectory() {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, buffer);
  return length && length < MAX_PATH * 2 ? Utf8(buffer, length) : std::string();
}

std::string Win32Files::GetModuleFileName() {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
  return length && length < MAX_PATH * 2 ? Utf8(buffer, length) : std::string();
}

}  // namespace noctara::win32

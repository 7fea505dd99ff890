#include "common/system/win32/Win32Files.h"

#include "common/system/win32/WindowsHeader.h"

#include <aclapi.h>
#include <sddl.h>
#include <cwchar>

#include "common/system/win32/ScopedHandle.h"
#include "common/system/win32/WideText.h"

namespace noctara::win32 {

bool Win32Files::GetFileInfo(const std::string& path, sys::FileInfo* info) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  info->isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info->size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool Win32Files::GetFileIdentity(const std::string& path, sys::FileIdentity* identity) {
  // No access asked for: the query needs none, and a file others hold open still answers. Backup
  // semantics let a folder be opened too.
  const ScopedHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file || !GetFileInformationByHandle(file.get(), &information)) return false;
  identity->volumeSerial = information.dwVolumeSerialNumber;
  identity->fileIndex = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return true;
}

bool Win32Files::ReadFile(const std::string& path, std::vector<std::uint8_t>* content) {
  const ScopedHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  content->clear();
  BYTE buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return false;
    if (read == 0) return true;
    content->insert(content->end(), buffer, buffer + read);
  }
}

bool Win32Files::WriteFile(const std::string& path, const std::vector<std::uint8_t>& content) {
  const ScopedHandle file(
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return content.empty() ||
         (::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
          written == content.size());
}

bool Win32Files::CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), failIfExists) != FALSE;
}

bool Win32Files::MoveFileReplacing(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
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

namespace {

// Full control for the system account and Administrators, nobody else, nothing from above.
constexpr wchar_t kAdministratorsOnly[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

HANDLE H(sys::Handle handle) { return reinterpret_cast<HANDLE>(handle); }

std::string SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return {};
  const std::string result = Utf8(text, wcslen(text));
  LocalFree(text);
  return result;
}

}  // namespace

sys::ErrorCode Win32Files::CreateDirectoryForAdministrators(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdministratorsOnly, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return GetLastError();
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const sys::ErrorCode result =
      CreateDirectoryW(Wide(path).c_str(), &attributes) ? sys::error::kSuccess : GetLastError();
  LocalFree(descriptor);
  return result;
}

sys::ErrorCode Win32Files::GetOwner(const std::string& path, std::string* sid) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::wstring wide = Wide(path);
  const DWORD result = GetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                             nullptr, nullptr, &descriptor);
  if (result != ERROR_SUCCESS) return result;
  *sid = SidText(owner);
  LocalFree(descriptor);
  return sid->empty() ? sys::error::kInvalidParameter : sys::error::kSuccess;
}

sys::ErrorCode Win32Files::OpenFileForWriting(const std::string& path, std::uint32_t disposition, sys::Handle* file) {
  const HANDLE opened = CreateFileW(Wide(path).c_str(), GENERIC_WRITE | READ_CONTROL, FILE_SHARE_READ, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    *file = sys::kNoHandle;
    return GetLastError();
  }
  *file = reinterpret_cast<sys::Handle>(opened);
  return sys::error::kSuccess;
}

bool Win32Files::GetOpenFileFacts(sys::Handle file, sys::OpenFileFacts* facts) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(H(file), &information)) return false;
  facts->linkCount = information.nNumberOfLinks;
  facts->reparsePoint = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(H(file), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  facts->ownerSid = SidText(owner);
  LocalFree(descriptor);
  return !facts->ownerSid.empty();
}

bool Win32Files::RewriteOpenFile(sys::Handle file, const std::vector<std::uint8_t>& content) {
  if (SetFilePointer(H(file), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  DWORD written = 0;
  if (!content.empty() &&
      (!::WriteFile(H(file), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
       written != content.size())) {
    return false;
  }
  return SetEndOfFile(H(file)) != FALSE;
}

sys::ErrorCode Win32Files::OpenFileExclusively(const std::string& path, sys::Handle* file) {
  const HANDLE opened = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    *file = sys::kNoHandle;
    return GetLastError();
  }
  *file = reinterpret_cast<sys::Handle>(opened);
  return sys::error::kSuccess;
}

void Win32Files::CloseFile(sys::Handle file) { CloseHandle(H(file)); }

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

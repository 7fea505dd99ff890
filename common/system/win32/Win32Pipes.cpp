#include "common/system/win32/Win32Pipes.h"

#include "common/system/win32/WindowsHeader.h"
// After the Windows header.
#include <aclapi.h>

#include <vector>

#include "common/system/win32/WideText.h"

namespace noctara::win32 {
namespace {

// Made by the system account, which owns it; the administrators in full; interactive users may
// read, write and set their end's mode (FILE_GENERIC_READ, FILE_WRITE_DATA, FILE_WRITE_ATTRIBUTES)
// but not make an instance (FILE_CREATE_PIPE_INSTANCE), so none can pose as the service.
constexpr wchar_t kPipeSecurity[] = L"O:SYD:P(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x12018b;;;IU)";
constexpr DWORD kFirstPipeInstance = 0x00080000;  // FILE_FLAG_FIRST_PIPE_INSTANCE, XP SP2 on
constexpr DWORD kBufferBytes = 4096;
constexpr wchar_t kSystemSid[] = L"S-1-5-18";

HANDLE Native(sys::Handle handle) { return reinterpret_cast<HANDLE>(handle); }

std::wstring PipePath(const std::string& name) { return L"\\\\.\\pipe\\" + Wide(name); }

}  // namespace

bool Win32Pipes::CreatePipeInstance(const std::string& name, bool firstInstance, sys::Handle* pipe) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kPipeSecurity, SDDL_REVISION_1, &descriptor, nullptr)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const HANDLE created =
      ::CreateNamedPipeW(PipePath(name).c_str(), PIPE_ACCESS_DUPLEX | (firstInstance ? kFirstPipeInstance : 0),
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_NOWAIT, PIPE_UNLIMITED_INSTANCES,
                         kBufferBytes, kBufferBytes, 0, &attributes);
  const DWORD error = GetLastError();
  LocalFree(descriptor);
  SetLastError(error);
  if (created == INVALID_HANDLE_VALUE) return false;
  *pipe = reinterpret_cast<sys::Handle>(created);
  return true;
}

sys::PipeConnection Win32Pipes::ConnectNamedPipe(sys::Handle pipe) {
  if (::ConnectNamedPipe(Native(pipe), nullptr)) return sys::PipeConnection::Connected;
  switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:
      return sys::PipeConnection::Connected;
    case ERROR_PIPE_LISTENING:
      return sys::PipeConnection::Listening;
    default:
      return sys::PipeConnection::Failed;
  }
}

bool Win32Pipes::ReadMessage(sys::Handle pipe, std::string* message, bool* broken) {
  *broken = false;
  DWORD available = 0;
  if (!PeekNamedPipe(Native(pipe), nullptr, 0, nullptr, &available, nullptr)) {
    *broken = true;
    return false;
  }
  if (available == 0) return false;
  std::vector<char> buffer(kBufferBytes);
  DWORD read = 0;
  if (!ReadFile(Native(pipe), buffer.data(), kBufferBytes, &read, nullptr)) {
    // A longer message than ours ever are is no message of ours.
    *broken = GetLastError() != ERROR_MORE_DATA;
    return false;
  }
  message->assign(buffer.data(), read);
  return true;
}

bool Win32Pipes::WriteMessage(sys::Handle pipe, const std::string& message) {
  DWORD written = 0;
  return WriteFile(Native(pipe), message.data(), static_cast<DWORD>(message.size()), &written, nullptr) &&
         written == message.size();
}

bool Win32Pipes::GetClientSessionId(sys::Handle pipe, std::uint32_t* session) {
  if (!ImpersonateNamedPipeClient(Native(pipe))) return false;
  HANDLE token = nullptr;
  // Opened as the service (open as self), the impersonation only lends the token to read.
  bool read = false;
  if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
    DWORD id = 0;
    DWORD length = 0;
    read = GetTokenInformation(token, TokenSessionId, &id, sizeof id, &length) != 0;
    if (read) *session = id;
    CloseHandle(token);
  }
  const DWORD error = GetLastError();
  RevertToSelf();
  SetLastError(error);
  return read;
}

bool Win32Pipes::OpenPipe(const std::string& name, sys::Handle* pipe) {
  // The service may learn who we are, and no more: it cannot act as us.
  const HANDLE opened = CreateFileW(PipePath(name).c_str(), GENERIC_READ | FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES, 0,
                                    nullptr, OPEN_EXISTING, SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  DWORD mode = PIPE_READMODE_MESSAGE | PIPE_NOWAIT;
  if (!SetNamedPipeHandleState(opened, &mode, nullptr, nullptr)) {
    const DWORD error = GetLastError();
    CloseHandle(opened);
    SetLastError(error);
    return false;
  }
  *pipe = reinterpret_cast<sys::Handle>(opened);
  return true;
}

bool Win32Pipes::OwnedBySystem(sys::Handle pipe, bool* bySystem) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(Native(pipe), SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  LPWSTR text = nullptr;
  const bool converted = ConvertSidToStringSidW(owner, &text) != 0;
  if (converted) {
    *bySystem = std::wstring(text) == kSystemSid;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return converted;
}

bool Win32Pipes::ClosePipe(sys::Handle pipe) {
  // A client's end is no server's: its disconnection fails, and the handle closes all the same.
  DisconnectNamedPipe(Native(pipe));
  return CloseHandle(Native(pipe)) != 0;
}

}  // namespace noctara::win32

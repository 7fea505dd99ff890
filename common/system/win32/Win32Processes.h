#pragma once
#include "common/system/Processes.h"

namespace noctara::win32 {

class Win32Processes : public sys::Processes {
 public:
  sys::Handle CreateProcessSnapshot() override;
  bool FirstProcess(sys::Handle snapshot, sys::ProcessEntry* entry) override;
  bool NextProcess(sys::Handle snapshot, sys::ProcessEntry* entry) override;
  sys::Handle OpenProcess(std::uint32_t access, bool inheritHandle, std::uint32_t processId) override;
  std::uint32_t WaitForSingleObject(sys::Handle object, std::uint32_t milliseconds) override;
  bool GetExitCodeProcess(sys::Handle process, std::uint32_t* exitCode) override;
  sys::ErrorCode OpenThreadToken(std::uint32_t access, bool openAsSelf, sys::Handle* token) override;
  sys::ErrorCode OpenProcessToken(sys::Handle process, std::uint32_t access, sys::Handle* token) override;
  sys::ErrorCode GetTokenGroups(sys::Handle token, std::uint32_t bufferBytes, std::vector<sys::TokenGroup>* groups,
                                std::uint32_t* neededBytes) override;
  sys::ErrorCode GetTokenUser(sys::Handle token, std::string* sid) override;
  sys::ErrorCode GetTokenSessionId(sys::Handle token, std::uint32_t* session) override;
  sys::ErrorCode AdjustTokenPrivilege(sys::Handle token, const std::string& privilege, bool enable) override;
  sys::ErrorCode LookupAccountSid(const std::string& sid, std::string* name, std::string* domain) override;
  sys::ErrorCode DuplicateTokenEx(sys::Handle token, std::uint32_t access, sys::ImpersonationLevel level,
                                  sys::TokenType type, sys::Handle* duplicate) override;
  sys::ErrorCode CreateMutex(const std::string& name, sys::Handle* mutex) override;
  sys::ErrorCode OpenMutex(std::uint32_t access, const std::string& name, sys::Handle* mutex) override;
  bool CloseHandle(sys::Handle handle) override;
};

}  // namespace noctara::win32

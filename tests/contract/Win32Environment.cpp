#include "common/system/win32/WindowsHeader.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "tests/contract/ContractEnvironment.h"
#include "common/system/win32/Win32System.h"
#include "common/system/win32/WideText.h"

namespace noctara::contract {
namespace {

class Win32Environment : public Environment {
 public:
  Win32Environment() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = win32::Utf8(temp) + "noctara-contract";
    CreateDirectoryW(win32::Wide(folder_).c_str(), nullptr);
    // The stand-ins are built next to the test program.
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::string self = win32::Utf8(std::wstring(module, length));
    programFolder_ = self.substr(0, self.find_last_of('\\'));
  }
  ~Win32Environment() override { RemoveDirectoryW(win32::Wide(folder_).c_str()); }
  sys::System& System() override { return windows_.System(); }
  std::string ScratchKey() const override { return "\\SOFTWARE\\NoctaraContract"; }
  std::string ScratchFolder() const override { return folder_; }
  // Windows keeps handles of its own; only the fake can tell ours apart.
  int OpenHandles() const override { return -1; }
  std::string ServiceProgram() const override { return programFolder_ + "\\contract_service.exe"; }
  std::string ProgramThatEndsSoon() const override { return programFolder_ + "\\ends_soon.exe"; }
  bool IsWine() const override {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
  }
  void MakeReadOnlyAndHidden(const std::string& file) override {
    SetFileAttributesW(win32::Wide(file).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  }
  void MakeRegistryLink(const std::string& link, const std::string& target) override {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, win32::Wide(link.substr(link.find_first_not_of('\\'))).c_str(), 0,
                        nullptr, REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      return;
    }
    // The target in the kernel's own naming, without a terminating NUL.
    const std::wstring name = L"\\Registry\\Machine\\" + win32::Wide(target.substr(target.find_first_not_of('\\')));
    RegSetValueExW(key, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(name.data()),
                   static_cast<DWORD>(name.size() * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  void MakeKeyLockedByAnotherUser(const std::string& path, const std::string& ownerSid) override {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, win32::Wide(path.substr(path.find_first_not_of('\\'))).c_str(), 0,
                        nullptr, 0, WRITE_OWNER | WRITE_DAC, nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return;
    }
    PSID everyone = nullptr;
    PSID owner = nullptr;
    ConvertStringSidToSidW(L"S-1-1-0", &everyone);
    ConvertStringSidToSidW(win32::Wide(ownerSid).c_str(), &owner);
    const DWORD size = sizeof(ACL) + sizeof(ACCESS_DENIED_ACE) + GetLengthSid(everyone);
    std::vector<BYTE> buffer(size);
    auto* acl = reinterpret_cast<PACL>(buffer.data());
    InitializeAcl(acl, size, ACL_REVISION);
    AddAccessDeniedAceEx(acl, ACL_REVISION, 0, KEY_ALL_ACCESS, everyone);
    SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                    nullptr, acl, nullptr);
    // Another user than the caller as owner takes the restore privilege.
    SetPrivilege(SE_RESTORE_NAME, true);
    SetSecurityInfo(key, SE_REGISTRY_KEY, OWNER_SECURITY_INFORMATION, owner, nullptr, nullptr, nullptr);
    SetPrivilege(SE_RESTORE_NAME, false);
    LocalFree(owner);
    LocalFree(everyone);
    RegCloseKey(key);
  }
  void KeepSystemOn(bool on) override {
    SetThreadExecutionState(on ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
  }
  bool ThreadInComApartment() override {
    // A thread outside every apartment joins the free-threaded one and is told S_OK; one inside
    // is told S_FALSE (the same model) or RPC_E_CHANGED_MODE (the other).
    const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(result)) CoUninitialize();
    return result != S_OK;
  }
  void JoinSingleThreadedApartment() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void LeaveComApartment() override { CoUninitialize(); }

 private:
  static void SetPrivilege(const wchar_t* name, bool enable) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    if (LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid)) {
      AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
    CloseHandle(token);
  }

  win32::Win32System windows_;
  std::string folder_;
  std::string programFolder_;
};

}  // namespace

std::unique_ptr<Environment> MakeEnvironment() { return std::make_unique<Win32Environment>(); }

}  // namespace noctara::contract

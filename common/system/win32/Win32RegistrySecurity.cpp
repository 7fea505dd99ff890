#include "common/system/win32/Win32RegistrySecurity.h"

#include <aclapi.h>

#include <memory>

#include "common/system/win32/WideText.h"
#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {
namespace {

struct LocalFreeDeleter {
  void operator()(void* memory) const { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalFreeDeleter>;

// The SID an allow or deny entry names; other kinds have another layout.
PSID SidOf(ACE_HEADER* header) {
  if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) return &reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->SidStart;
  if (header->AceType == ACCESS_DENIED_ACE_TYPE) return &reinterpret_cast<ACCESS_DENIED_ACE*>(header)->SidStart;
  return nullptr;
}

std::uint32_t MaskOf(ACE_HEADER* header) {
  return header->AceType == ACCESS_ALLOWED_ACE_TYPE ? reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->Mask
                                                    : reinterpret_cast<ACCESS_DENIED_ACE*>(header)->Mask;
}

// The entries as an ACL in buffer; an error when a SID does not convert or an entry does not fit.
sys::ErrorCode BuildAcl(const sys::AccessList& list, std::vector<std::uint8_t>* buffer) {
  std::vector<LocalMemory> sids;
  DWORD size = sizeof(ACL);
  for (const sys::AccessEntry& entry : list.entries) {
    PSID sid = nullptr;
    if (!ConvertStringSidToSidW(Wide(entry.sid).c_str(), &sid)) return GetLastError();
    sids.emplace_back(sid);
    size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
  }
  buffer->assign(size, 0);
  auto* acl = reinterpret_cast<PACL>(buffer->data());
  if (!InitializeAcl(acl, size, ACL_REVISION)) return GetLastError();
  for (std::size_t index = 0; index < list.entries.size(); ++index) {
    const sys::AccessEntry& entry = list.entries[index];
    PSID sid = sids[index].get();
    const BOOL added = entry.type == sys::acetype::kDeny
                           ? AddAccessDeniedAceEx(acl, ACL_REVISION, entry.flags, entry.mask, sid)
                           : AddAccessAllowedAceEx(acl, ACL_REVISION, entry.flags, entry.mask, sid);
    if (!added) return GetLastError();
  }
  return sys::error::kSuccess;
}

HANDLE KeyHandle(sys::Handle key) { return reinterpret_cast<HANDLE>(key); }

}  // namespace

sys::ErrorCode Win32RegistrySecurity::GetKeyAccessList(const std::string& objectName, sys::AccessList* list) {
  std::wstring name = Wide(objectName);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD result = GetNamedSecurityInfoW(name.data(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                             &dacl, nullptr, &descriptor);
  if (result != ERROR_SUCCESS) return result;
  const LocalMemory owned(descriptor);
  list->present = dacl != nullptr;
  list->entries.clear();
  if (dacl == nullptr) return sys::error::kSuccess;
  for (DWORD index = 0; index < dacl->AceCount; ++index) {
    void* ace = nullptr;
    if (!GetAce(dacl, index, &ace)) return GetLastError();
    auto* header = static_cast<ACE_HEADER*>(ace);
    PSID sid = SidOf(header);
    if (sid == nullptr) return sys::error::kNotSupported;
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) return GetLastError();
    const LocalMemory ownedText(text);
    list->entries.push_back(sys::AccessEntry{header->AceType, header->AceFlags, MaskOf(header), Utf8(text)});
  }
  return sys::error::kSuccess;
}

sys::ErrorCode Win32RegistrySecurity::SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) {
  std::wstring name = Wide(objectName);
  if (!list.present) {
    return SetNamedSecurityInfoW(name.data(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                                 nullptr);
  }
  std::vector<std::uint8_t> acl;
  if (const sys::ErrorCode built = BuildAcl(list, &acl); built != sys::error::kSuccess) return built;
  return SetNamedSecurityInfoW(name.data(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                               reinterpret_cast<PACL>(acl.data()), nullptr);
}

sys::ErrorCode Win32RegistrySecurity::GetKeyOwner(sys::Handle key, std::string* ownerSid) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD result = GetSecurityInfo(KeyHandle(key), SE_REGISTRY_KEY, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                       nullptr, nullptr, &descriptor);
  if (result != ERROR_SUCCESS) return result;
  const LocalMemory owned(descriptor);
  if (owner == nullptr) return sys::error::kInvalidOwner;
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(owner, &text)) return GetLastError();
  const LocalMemory ownedText(text);
  *ownerSid = Utf8(text);
  return sys::error::kSuccess;
}

sys::ErrorCode Win32RegistrySecurity::SetKeyOwner(sys::Handle key, const std::string& ownerSid) {
  PSID owner = nullptr;
  if (!ConvertStringSidToSidW(Wide(ownerSid).c_str(), &owner)) return GetLastError();
  const LocalMemory owned(owner);
  return SetSecurityInfo(KeyHandle(key), SE_REGISTRY_KEY, OWNER_SECURITY_INFORMATION, owner, nullptr, nullptr, nullptr);
}

sys::ErrorCode Win32RegistrySecurity::SetOpenKeyAccessList(sys::Handle key, const sys::AccessList& list) {
  if (!list.present) {
    return SetSecurityInfo(KeyHandle(key), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                           nullptr);
  }
  std::vector<std::uint8_t> acl;
  if (const sys::ErrorCode built = BuildAcl(list, &acl); built != sys::error::kSuccess) return built;
  return SetSecurityInfo(KeyHandle(key), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                         reinterpret_cast<PACL>(acl.data()), nullptr);
}

}  // namespace noctara::win32

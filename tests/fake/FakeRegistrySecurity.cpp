#include "tests/fake/FakeRegistrySecurity.h"

#include "common/text/Text.h"

namespace noctara::fake {
namespace {

constexpr const char* kMachinePrefix = "machine\\";
constexpr std::uint32_t kKeyAllAccess = 0xF003F;

}  // namespace

sys::AccessList FakeRegistrySecurity::DefaultList() {
  sys::AccessList list;
  for (const char* sid : {sys::sid::kAdministrators, sys::sid::kLocalSystem}) {
    list.entries.push_back({sys::acetype::kAllow, sys::aceflag::kContainerInherit, kKeyAllAccess, sid});
  }
  return list;
}

std::string FakeRegistrySecurity::MachinePath(const std::string& objectName) {
  if (AsciiLower(objectName).rfind(kMachinePrefix, 0) != 0) return "";
  return objectName.substr(std::string(kMachinePrefix).size());
}

sys::AccessList FakeRegistrySecurity::ListOf(const std::string& objectName) const {
  const std::string path = MachinePath(objectName);
  const FakeRegistry::KeySecurity* security = path.empty() ? nullptr : registry_.SecurityOf(path);
  if (!security) return {};
  return security->list ? *security->list : DefaultList();
}

void FakeRegistrySecurity::SetList(const std::string& objectName, sys::AccessList list) {
  const std::string path = MachinePath(objectName);
  FakeRegistry::KeySecurity* security = registry_.SecurityOf(path);
  registry_.SetSecurity(path, security ? security->owner : "", std::move(list));
}

void FakeRegistrySecurity::RefuseWrites(const std::string& objectName) {
  refusedWrites_.insert(AsciiLower(objectName));
}

sys::ErrorCode FakeRegistrySecurity::GetKeyAccessList(const std::string& objectName, sys::AccessList* list) {
  const std::string path = MachinePath(objectName);
  if (path.empty() || !registry_.SecurityOf(path)) return sys::error::kFileNotFound;
  *list = ListOf(objectName);
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistrySecurity::SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) {
  const std::string path = MachinePath(objectName);
  FakeRegistry::KeySecurity* security = path.empty() ? nullptr : registry_.SecurityOf(path);
  if (!security) return sys::error::kFileNotFound;
  if (refusedWrites_.count(AsciiLower(objectName)) != 0) return sys::error::kAccessDenied;
  security->list = list;
  writes.push_back(objectName);
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistrySecurity::GetKeyOwner(sys::Handle key, std::string* ownerSid) {
  std::uint32_t access = 0;
  sys::ErrorCode error = sys::error::kSuccess;
  const FakeRegistry::KeySecurity* security = registry_.SecurityOfOpenKey(key, &access, &error);
  if (!security) return error;
  if ((access & sys::keyaccess::kReadControl) == 0) return sys::error::kAccessDenied;
  *ownerSid = security->owner.empty() ? sys::sid::kAdministrators : security->owner;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistrySecurity::SetKeyOwner(sys::Handle key, const std::string& ownerSid) {
  std::uint32_t access = 0;
  sys::ErrorCode error = sys::error::kSuccess;
  FakeRegistry::KeySecurity* security = registry_.SecurityOfOpenKey(key, &access, &error);
  if (!security) return error;
  if ((access & sys::keyaccess::kWriteOwner) == 0) return sys::error::kAccessDenied;
  if (!registry_.CallerMayOwn(ownerSid)) return sys::error::kInvalidOwner;
  security->owner = ownerSid == sys::sid::kAdministrators ? "" : ownerSid;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistrySecurity::SetOpenKeyAccessList(sys::Handle key, const sys::AccessList& list) {
  std::uint32_t access = 0;
  sys::ErrorCode error = sys::error::kSuccess;
  FakeRegistry::KeySecurity* security = registry_.SecurityOfOpenKey(key, &access, &error);
  if (!security) return error;
  if ((access & sys::keyaccess::kWriteDac) == 0) return sys::error::kAccessDenied;
  security->list = list;
  return sys::error::kSuccess;
}

}  // namespace noctara::fake

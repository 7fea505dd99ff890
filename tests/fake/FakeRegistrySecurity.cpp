#include "tests/fake/FakeRegistrySecurity.h"

#include "common/Text.h"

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

bool FakeRegistrySecurity::KeyExists(const std::string& objectName) const {
  const std::string lower = AsciiLower(objectName);
  if (lower.rfind(kMachinePrefix, 0) != 0) return false;
  return registry_.KeyExists(objectName.substr(std::string(kMachinePrefix).size()));
}

sys::AccessList FakeRegistrySecurity::ListOf(const std::string& objectName) const {
  if (!KeyExists(objectName)) return {};
  const auto found = lists_.find(AsciiLower(objectName));
  return found != lists_.end() ? found->second : DefaultList();
}

void FakeRegistrySecurity::SetList(const std::string& objectName, sys::AccessList list) {
  lists_[AsciiLower(objectName)] = std::move(list);
}

void FakeRegistrySecurity::RefuseWrites(const std::string& objectName) {
  refusedWrites_.insert(AsciiLower(objectName));
}

sys::ErrorCode FakeRegistrySecurity::GetKeyAccessList(const std::string& objectName, sys::AccessList* list) {
  if (!KeyExists(objectName)) {
    lists_.erase(AsciiLower(objectName));  // a key made again later starts afresh
    return sys::error::kFileNotFound;
  }
  *list = ListOf(objectName);
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistrySecurity::SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) {
  if (!KeyExists(objectName)) return sys::error::kFileNotFound;
  if (refusedWrites_.count(AsciiLower(objectName)) != 0) return sys::error::kAccessDenied;
  SetList(objectName, list);
  writes.push_back(objectName);
  return sys::error::kSuccess;
}

}  // namespace noctara::fake

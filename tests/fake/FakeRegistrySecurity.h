#pragma once
// An access list per key of the fake registry, named as Windows names the object
// ("MACHINE\SOFTWARE\..."). A key nobody has set one on carries the usual list: full control for
// the administrators and the system account, handed on to subkeys.
#include <map>
#include <set>
#include <string>

#include "tests/fake/FakeRegistry.h"
#include "common/system/RegistrySecurity.h"

namespace noctara::fake {

class FakeRegistrySecurity : public sys::RegistrySecurity {
 public:
  explicit FakeRegistrySecurity(FakeRegistry& registry) : registry_(registry) {}

  static sys::AccessList DefaultList();
  // The list a key has now (DefaultList until one is set); empty when the key does not exist.
  sys::AccessList ListOf(const std::string& objectName) const;
  void SetList(const std::string& objectName, sys::AccessList list);
  // Writes to this key fail with access denied from now on.
  void RefuseWrites(const std::string& objectName);
  // Successful SetKeyAccessList calls, in order, by object name.
  std::vector<std::string> writes;

  sys::ErrorCode GetKeyAccessList(const std::string& objectName, sys::AccessList* list) override;
  sys::ErrorCode SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) override;

 private:
  bool KeyExists(const std::string& objectName) const;

  FakeRegistry& registry_;
  std::map<std::string, sys::AccessList> lists_;  // by lower-cased object name
  std::set<std::string> refusedWrites_;           // lower-cased object names
};

}  // namespace noctara::fake

#pragma once
// The access lists and owners of the fake registry's keys, named as Windows names the object
// ("MACHINE\SOFTWARE\...") or reached through an open key. A key nobody has set a list on carries
// the usual one: full control for the administrators and the system account, handed on to subkeys.
// The named operations are not checked against the lists (the permission tool that uses them runs
// as an administrator); the operations on an open key ask for the access its opening gave.
#include <set>
#include <string>
#include <vector>

#include "tests/fake/FakeRegistry.h"
#include "common/system/RegistrySecurity.h"

namespace noctara::fake {

class FakeRegistrySecurity : public sys::RegistrySecurity {
 public:
  explicit FakeRegistrySecurity(FakeRegistry& registry) : registry_(registry) {}

  static sys::AccessList DefaultList();
  // The list a key has now (DefaultList until one is set); empty when the key does not exist.
  sys::AccessList ListOf(const std::string& objectName) const;
  // The key made when missing.
  void SetList(const std::string& objectName, sys::AccessList list);
  // Writes to this key fail with access denied from now on.
  void RefuseWrites(const std::string& objectName);
  // Successful SetKeyAccessList calls, in order, by object name.
  std::vector<std::string> writes;

  sys::ErrorCode GetKeyAccessList(const std::string& objectName, sys::AccessList* list) override;
  sys::ErrorCode SetKeyAccessList(const std::string& objectName, const sys::AccessList& list) override;
  sys::ErrorCode GetKeyOwner(sys::Handle key, std::string* ownerSid) override;
  sys::ErrorCode SetKeyOwner(sys::Handle key, const std::string& ownerSid) override;
  sys::ErrorCode SetOpenKeyAccessList(sys::Handle key, const sys::AccessList& list) override;

 private:
  // The key's path below HKEY_LOCAL_MACHINE; empty when the name is of another root.
  static std::string MachinePath(const std::string& objectName);

  FakeRegistry& registry_;
  std::set<std::string> refusedWrites_;  // lower-cased object names
};

}  // namespace noctara::fake

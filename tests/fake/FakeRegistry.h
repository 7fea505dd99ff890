#pragma once
// An in-memory registry: key and value names compared without regard to letter case, typed
// values, keys that refuse opening or writing, links to other keys, and the Windows rules the
// logic meets (a key with subkeys cannot be deleted; a leading backslash is taken from the root;
// every open follows a link on its way, and one at its end unless asked to open the link itself).
// Each key has an owner: the caller's, when made through the interface (Administrators for an
// administrator, else his user), Administrators when arranged. A key given an access list (by a
// test or through the security port) is opened only as Windows' access check allows the calling
// process (its user, its groups, Everyone; the owner's implied right to read and change the list;
// WRITE_OWNER to a holder of the take-ownership privilege enabled); keys without one keep the
// simpler rules below (Refuse, GrantOnly). Lists are not inherited by keys made later.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/fake/FakeKernel.h"
#include "tests/fake/FakeProcesses.h"
#include "common/system/Registry.h"
#include "common/system/RegistrySecurity.h"

namespace noctara::fake {

class FakeRegistry : public sys::Registry {
 public:
  // caller: the calling process, whose token the access lists are checked against.
  FakeRegistry(FakeKernel& kernel, const FakeProcesses& caller);
  ~FakeRegistry() override;

  // What a key refuses.
  enum class Refusal {
    Open,        // any open or create fails with access denied
    WriteOpen,   // opening for more than reading fails with access denied (a read-only key)
    ValueWrite,  // the key opens, but storing a value fails with access denied
  };
  void Refuse(sys::RegRoot root, const std::string& path, Refusal refusal);
  void Allow(sys::RegRoot root, const std::string& path);
  // The caller is granted only this access on the key and every key below it, as an inheritable
  // entry of its access list grants a user: an open asking for more fails with access denied.
  void GrantOnly(const std::string& path, std::uint32_t access);

  // A key's owner (empty: Administrators, as the installation's keys have) and its access list
  // (none: the fake's plain rules).
  struct KeySecurity {
    std::string owner;
    std::optional<sys::AccessList> list;
  };
  // Below HKEY_LOCAL_MACHINE, the key made with its parents when missing, as a user who made the
  // key and set its list leaves it.
  void SetSecurity(const std::string& path, const std::string& owner, std::optional<sys::AccessList> list);
  // Below HKEY_LOCAL_MACHINE, as stored; null when the key is missing.
  KeySecurity* SecurityOf(const std::string& path);
  // The key an open handle stands for, and the access it was opened with; null with the error
  // when the handle is no open key or its key is gone.
  KeySecurity* SecurityOfOpenKey(sys::Handle key, std::uint32_t* access, sys::ErrorCode* error);
  // Whether the caller may name sid as an owner: his user, or a group of his token that may own.
  bool CallerMayOwn(const std::string& sid) const;

  // Arranging and inspecting, below HKEY_LOCAL_MACHINE unless a root is given; paths as stored,
  // never followed through a link.
  void SetDword(const std::string& path, const std::string& name, std::int32_t value);
  void SetString(const std::string& path, const std::string& name, const std::string& text,
                 std::uint32_t type = sys::regtype::kSz);
  void SetRaw(const std::string& path, const std::string& name, std::uint32_t type, std::vector<std::uint8_t> data,
              sys::RegRoot root = sys::RegRoot::LocalMachine);
  void CreateKeyPath(const std::string& path, sys::RegRoot root = sys::RegRoot::LocalMachine);
  // A link key at path (its parents made) pointing at target below HKEY_LOCAL_MACHINE, as
  // RegCreateKeyEx with REG_OPTION_CREATE_LINK and a REG_LINK "SymbolicLinkValue" make one.
  void MakeLink(const std::string& path, const std::string& target);
  bool KeyExists(const std::string& path, sys::RegRoot root = sys::RegRoot::LocalMachine) const;
  bool ValueExists(const std::string& path, const std::string& name) const;
  std::optional<std::uint32_t> ValueType(const std::string& path, const std::string& name) const;
  std::optional<std::int32_t> GetDword(const std::string& path, const std::string& name) const;
  std::optional<std::string> GetString(const std::string& path, const std::string& name) const;
  // Value names of a key in the order they were first written.
  std::vector<std::string> ValueNames(const std::string& path) const;
  std::vector<std::string> SubkeyNames(const std::string& path) const;

  sys::ErrorCode CreateKey(sys::RegRoot root, const std::string& path, std::uint32_t access, sys::Handle* key) override;
  sys::ErrorCode OpenKey(sys::RegRoot root, const std::string& path, std::uint32_t access, sys::Handle* key) override;
  sys::ErrorCode CreateVolatileKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                   sys::Handle* key) override;
  // The system restarts: every volatile key goes, with all below it.
  void DropVolatileKeys();
  sys::ErrorCode CreateKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                 sys::Handle* key) override;
  sys::ErrorCode OpenKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                               sys::Handle* key) override;
  sys::ErrorCode OpenKey(sys::Handle parent, const std::string& subkey, std::uint32_t options, std::uint32_t access,
                         sys::Handle* key) override;
  sys::ErrorCode QueryValue(sys::Handle key, const std::string& name, std::uint32_t* type,
                            std::vector<std::uint8_t>* data) override;
  sys::ErrorCode SetValue(sys::Handle key, const std::string& name, std::uint32_t type,
                          const std::vector<std::uint8_t>& data) override;
  sys::ErrorCode EnumKey(sys::Handle key, std::uint32_t index, std::string* name) override;
  sys::ErrorCode DeleteKey(sys::Handle key, const std::string& subkey) override;
  sys::ErrorCode DeleteOpenKey(sys::Handle key) override;
  sys::ErrorCode DeleteValue(sys::Handle key, const std::string& name) override;
  sys::ErrorCode CloseKey(sys::Handle key) override;
  // A watch is told at once, on the calling thread, of a change made through this interface or by
  // the arranging calls above, and then ends; closing its key ends it untold.
  sys::ErrorCode WatchKey(sys::Handle key, bool watchSubtree, std::uint32_t filter, std::function<void()> changed,
                          sys::Handle* watch) override;
  bool EndKeyWatch(sys::Handle watch) override;
  int Watches() const { return static_cast<int>(watches_.size()); }

 private:
  struct Node;
  struct OpenKeyState {
    std::vector<std::string> path;  // lower-cased names from the root
    sys::RegRoot root;
    std::uint32_t access;
  };
  // Where a key lies with every link on the way followed: lower-cased names from the root.
  struct Place {
    sys::RegRoot root;
    std::vector<std::string> path;
  };
  Node* Find(sys::RegRoot root, const std::vector<std::string>& path) const;
  // RegCreateKeyEx and RegOpenKeyEx from a root; with openLink the path's last key is taken
  // itself even when it is a link.
  sys::ErrorCode Creating(sys::RegRoot root, const std::string& path, bool openLink, std::uint32_t access,
                          sys::Handle* key, bool isVolatile = false);
  sys::ErrorCode Opening(sys::RegRoot root, const std::string& path, bool openLink, std::uint32_t access,
                         sys::Handle* key);
  Node* Create(sys::RegRoot root, const std::vector<std::string>& names);
  // names below the key at start (a place already resolved), links followed as Windows does; with
  // create, missing keys are made on the way.
  sys::ErrorCode Walk(Place start, std::vector<std::string> names, bool openLink, bool create, Place* place,
                      bool createVolatile = false);
  // Deletes the key at place when it has no subkeys.
  sys::ErrorCode Remove(const Place& place);
  Node* NodeOf(sys::Handle key, sys::ErrorCode* error) const;
  std::optional<Refusal> RefusalOf(sys::RegRoot root, const std::vector<std::string>& path) const;
  // Windows' access check of the caller against a key that has an access list.
  bool AccessAllowed(const KeySecurity& security, std::uint32_t access) const;
  // The owner of a key the caller makes now.
  std::string OwnerOfNewKey() const;
  sys::ErrorCode Grant(sys::RegRoot root, const std::vector<std::string>& path, std::uint32_t access, sys::Handle* key);
  const Node* ValueNode(const std::string& path, const std::string& name) const;
  struct Watch {
    sys::Handle key;
    sys::RegRoot root;
    std::vector<std::string> path;  // lower-cased
    bool subtree;
    std::uint32_t filter;
    std::function<void()> changed;
  };
  // A change of this kind (keychange) in the key at path: the watches it concerns are told.
  void Changed(sys::RegRoot root, const std::vector<std::string>& path, std::uint32_t kind);

  FakeKernel& kernel_;
  const FakeProcesses& caller_;
  std::unique_ptr<Node> machine_;
  std::unique_ptr<Node> user_;
  std::map<sys::Handle, OpenKeyState> keys_;
  std::map<sys::Handle, Watch> watches_;
  std::map<std::pair<sys::RegRoot, std::string>, Refusal> refusals_;
  std::map<std::vector<std::string>, std::uint32_t> grants_;  // below HKEY_LOCAL_MACHINE, lower-cased
};

// Key path as a list of names; a leading backslash and empty parts are dropped.
std::vector<std::string> SplitKeyPath(const std::string& path);

}  // namespace noctara::fake

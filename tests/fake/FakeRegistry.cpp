/*
 * Models the registry as two trees of nodes, one per root, with subkeys keyed by lower-cased name
 * and values kept in the order they were written. Opens and creates go through Walk, which follows
 * link keys into the machine tree, and then through Grant. Grant applies the test's refusals, the
 * key's access list judged against the caller's token, and GrantOnly limits, then hands out a Key
 * handle that records the lower-cased path, root and access. Handle calls find their node again
 * from that path, so a key deleted while open gives an error. Changes fire the matching watches
 * once.
 */
#include "tests/fake/FakeRegistry.h"

#include <algorithm>
#include <functional>

#include "common/text/Text.h"

namespace noctara::fake {

// A key. Its display name keeps the letter case first given, while the parent's map key is lower
// case.
struct FakeRegistry::Node {
  struct Value {
    std::string name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  std::string name;
  KeySecurity security;
  bool isLink = false;
  bool isVolatile = false;
  std::map<std::string, std::unique_ptr<Node>> subkeys;  // by lower-cased name
  std::vector<Value> values;                             // in the order first written

  // Value names match ignoring ASCII case, and the first match wins.
  Value* FindValue(const std::string& valueName) {
    for (Value& value : values) {
      if (AsciiLower(value.name) == AsciiLower(valueName)) return &value;
    }
    return nullptr;
  }
  // Reuses the non-const lookup and returns its result as const.
  const Value* FindValue(const std::string& valueName) const { return const_cast<Node*>(this)->FindValue(valueName); }
};

namespace {

// Only LocalMachine is labelled HKLM; any other root is labelled HKCU in recorded calls.
const char* RootName(sys::RegRoot root) { return root == sys::RegRoot::LocalMachine ? "HKLM" : "HKCU"; }

// Each name gets a leading backslash, so {Software, X} gives \Software\X and an empty list gives
// an empty string.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) path += "\\" + name;
  return path;
}

// Any requested bit outside kRead counts as asking to write, whatever that bit means.
bool AsksForWriting(std::uint32_t access) { return (access & ~sys::keyaccess::kRead) != 0; }

// The value whose UTF-16 text names the target of a link key.
constexpr const char* kLinkValue = "SymbolicLinkValue";

namespace groupattr {
constexpr std::uint32_t kOwner = 0x08;    // SE_GROUP_OWNER
constexpr std::uint32_t kEnabled = 0x04;  // SE_GROUP_ENABLED
}  // namespace groupattr
constexpr std::uint8_t kInheritOnly = 0x08;  // INHERIT_ONLY_ACE: for subkeys, not the key itself

// A mask's generic rights as a key's specific ones (KEY_READ, KEY_WRITE, KEY_EXECUTE, KEY_ALL_ACCESS).
std::uint32_t KeyRights(std::uint32_t mask) {
  // The low 28 bits pass through unchanged, and each of the top four generic bits adds its
  // key-specific rights.
  std::uint32_t rights = mask & 0x0FFFFFFF;
  if (mask & 0x80000000) rights |= sys::keyaccess::kRead;
  if (mask & 0x40000000) rights |= 0x20006;
  if (mask & 0x20000000) rights |= sys::keyaccess::kRead;
  if (mask & 0x10000000) rights |= sys::keyaccess::kAllAccess;
  return rights;
}
// Link targets must start with this, compared lower-cased, so a link can point only into the
// machine tree.
constexpr const char* kMachinePrefix = "\\registry\\machine\\";
// Windows gives up on a chain of links this long.
constexpr int kMostLinksFollowed = 16;

// Lower-cases each name, which is the form used for handle paths and for GrantOnly keys.
std::vector<std::string> Lowered(const std::vector<std::string>& names) {
  std::vector<std::string> lower;
  for (const std::string& name : names) lower.push_back(AsciiLower(name));
  return lower;
}

// Widens each char to two bytes, little-endian with a zero high byte. No terminator is added.
std::vector<std::uint8_t> Utf16Bytes(const std::string& text) {
  std::vector<std::uint8_t> data;
  for (char c : text) {
    data.push_back(static_cast<std::uint8_t>(c));
    data.push_back(0);
  }
  return data;
}

}  // namespace

std::vector<std::string> SplitKeyPath(const std::string& path) {
  std::vector<std::string> names;
  std::string current;
  for (char c : path) {
    if (c == '\\') {
      if (!current.empty()) names.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) names.push_back(current);
  return names;
}

// Both roots start as empty nodes. The caller's process token is what access checks and the owners
// of new keys are judged by.
FakeRegistry::FakeRegistry(FakeKernel& kernel, const FakeProcesses& caller)
    : kernel_(kernel), caller_(caller), machine_(std::make_unique<Node>()), user_(std::make_unique<Node>()) {}

FakeRegistry::~FakeRegistry() = default;

void FakeRegistry::Refuse(sys::RegRoot root, const std::string& path, Refusal refusal) {
  // Refusals are keyed by root and by the normalised, lower-cased path, so spelling, letter case
  // and stray backslashes do not matter. A second Refuse on the same key replaces the first.
  refusals_[{root, AsciiLower(JoinNames(SplitKeyPath(path)))}] = refusal;
}

void FakeRegistry::Allow(sys::RegRoot root, const std::string& path) {
  refusals_.erase({root, AsciiLower(JoinNames(SplitKeyPath(path)))});
}

void FakeRegistry::GrantOnly(const std::string& path, std::uint32_t access) {
  // Keyed by lower-cased names. Grant applies the limit to this machine key and to every key below
  // it.
  grants_[Lowered(SplitKeyPath(path))] = access;
}

// Returns null at the first missing name; an empty path gives the root node.
FakeRegistry::Node* FakeRegistry::Find(sys::RegRoot root, const std::vector<std::string>& path) const {
  Node* node = root == sys::RegRoot::LocalMachine ? machine_.get() : user_.get();
  for (const std::string& name : path) {
    auto it = node->subkeys.find(AsciiLower(name));
    if (it == node->subkeys.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

// This test-side creation ignores links, volatility and security, and records no owner.
FakeRegistry::Node* FakeRegistry::Create(sys::RegRoot root, const std::vector<std::string>& names) {
  Node* node = root == sys::RegRoot::LocalMachine ? machine_.get() : user_.get();
  std::vector<std::string> walked;
  std::vector<std::vector<std::string>> made;  // the parents of the keys made
  for (const std::string& name : names) {
    auto& child = node->subkeys[AsciiLower(name)];
    if (!child) {
      child = std::make_unique<Node>();
      child->name = name;
      // The parent path of each new key is remembered so that watches on that parent can be told
      // once all the keys exist.
      made.push_back(walked);
    }
    walked.push_back(AsciiLower(name));
    node = child.get();
  }
  // Notifying only after the loop means callbacks see the whole new chain of keys.
  for (const auto& parent : made) Changed(root, parent, sys::keychange::kName);
  return node;
}

// Resolves names from start one by one, creating missing keys when asked. Whenever it passes a
// link it restarts from the machine root, and it finishes once a pass ends without following a
// link.
sys::ErrorCode FakeRegistry::Walk(Place start, std::vector<std::string> names, bool openLink, bool create,
                                  Place* place, bool createVolatile) {
  // Links are counted across all passes, so a loop of links ends with file-not-found instead of
  // running forever.
  int linksFollowed = 0;
  for (;;) {
    Node* node = Find(start.root, start.path);
    if (!node) return sys::error::kFileNotFound;
    std::vector<std::string> path = start.path;
    std::size_t at = 0;
    bool followed = false;
    for (; at < names.size(); ++at) {
      // operator[] inserts an empty slot for a missing name, and each failure path below erases
      // that slot again, so the tree is left as it was.
      auto& child = node->subkeys[AsciiLower(names[at])];
      if (!child) {
        if (!create) {
          node->subkeys.erase(AsciiLower(names[at]));
          return sys::error::kFileNotFound;
        }
        // A volatile parent accepts only volatile children.
        if (node->isVolatile && !createVolatile) {
          node->subkeys.erase(AsciiLower(names[at]));
          return sys::error::kChildMustBeVolatile;
        }
        child = std::make_unique<Node>();
        child->name = names[at];
        // The new key's owner comes from the caller's token. An empty owner is read as
        // Administrators by AccessAllowed.
        child->security.owner = OwnerOfNewKey();
        child->isVolatile = createVolatile;
        // Watches on the parent are told of the new name before the walk goes on.
        Changed(start.root, path, sys::keychange::kName);
      }
      node = child.get();
      path.push_back(AsciiLower(names[at]));
      const bool last = at + 1 == names.size();
      // A link is followed at every step except the last one when the caller asked to open the
      // link itself.
      if (node->isLink && !(last && openLink)) {
        // The rest of the path continues from the link's target.
        const Node::Value* target = node->FindValue(kLinkValue);
        std::string text;
        if (target && target->type == sys::regtype::kLink) {
          // The data is UTF-16. Only the low byte of each pair is kept, and an odd trailing byte
          // is dropped.
          for (std::size_t i = 0; i + 1 < target->data.size(); i += 2) text.push_back(static_cast<char>(target->data[i]));
        }
        const std::string prefix = AsciiLower(text.substr(0, std::string(kMachinePrefix).size()));
        // A missing or mistyped target gives empty text, which fails the prefix check. A target
        // outside the machine tree fails the same way, as does the seventeenth link followed.
        if (prefix != kMachinePrefix || ++linksFollowed > kMostLinksFollowed) return sys::error::kFileNotFound;
        // The target's path plus the names not yet walked make up the next pass. For example, with
        // link A\L pointing to Software\T, opening A\L\X walks Software\T\X from the machine root.
        std::vector<std::string> rest = SplitKeyPath(text.substr(prefix.size()));
        rest.insert(rest.end(), names.begin() + static_cast<std::ptrdiff_t>(at) + 1, names.end());
        start = Place{sys::RegRoot::LocalMachine, {}};
        names = std::move(rest);
        followed = true;
        break;
      }
    }
    // The resolved place holds lower-cased names, and after a link its root may differ from the
    // root the walk started in.
    if (!followed) {
      *place = Place{start.root, std::move(path)};
      return sys::error::kSuccess;
    }
  }
}

std::optional<FakeRegistry::Refusal> FakeRegistry::RefusalOf(sys::RegRoot root,
                                                             const std::vector<std::string>& path) const {
  // Refusals are looked up on the resolved path, so it is a link's target that is refused, not the
  // name the target was reached by.
  auto it = refusals_.find({root, AsciiLower(JoinNames(path))});
  if (it == refusals_.end()) return std::nullopt;
  return it->second;
}

sys::ErrorCode FakeRegistry::Grant(sys::RegRoot root, const std::vector<std::string>& path, std::uint32_t access,
                                   sys::Handle* key) {
  const auto refusal = RefusalOf(root, path);
  // Refusal::Open blocks every request; WriteOpen blocks only requests with rights beyond reading.
  if (refusal == Refusal::Open || (refusal == Refusal::WriteOpen && AsksForWriting(access))) {
    return sys::error::kAccessDenied;
  }
  const Node* node = Find(root, path);
  // Only keys that a test gave an access list are checked against it; the others admit any access.
  if (node && node->security.list && !AccessAllowed(node->security, access)) return sys::error::kAccessDenied;
  if (root == sys::RegRoot::LocalMachine) {
    const std::vector<std::string> lower = Lowered(path);
    for (const auto& [granted, allowed] : grants_) {
      // A grant covers its own key and every key whose path starts with it, and each covering
      // grant must allow every requested bit. For example, GrantOnly with Software and kRead makes
      // a read-write open of Software\X fail.
      const bool below = granted.size() <= lower.size() && std::equal(granted.begin(), granted.end(), lower.begin());
      if (below && (access & ~allowed) != 0) return sys::error::kAccessDenied;
    }
  }
  *key = kernel_.Open(HandleKind::Key);
  // The handle remembers the lower-cased resolved path, so later calls find the node again by path
  // instead of holding a pointer.
  keys_[*key] = OpenKeyState{Lowered(path), root, access};
  return sys::error::kSuccess;
}

std::string FakeRegistry::OwnerOfNewKey() const {
  // An administrator's token names Administrators its default owner; any other its user.
  for (const sys::TokenGroup& group : caller_.processTokenGroups) {
    // An enabled Administrators group that is not deny-only gives an empty owner, which
    // AccessAllowed reads as Administrators.
    if (group.sid == sys::sid::kAdministrators && (group.attributes & groupattr::kEnabled) != 0 &&
        (group.attributes & sys::groupattr::kUseForDenyOnly) == 0) {
      return "";
    }
  }
  return caller_.processUserSid;
}

bool FakeRegistry::CallerMayOwn(const std::string& sid) const {
  // The caller's own user may be set as owner; an empty user SID never matches.
  if (!caller_.processUserSid.empty() && sid == caller_.processUserSid) return true;
  for (const sys::TokenGroup& group : caller_.processTokenGroups) {
    // Any other SID qualifies only as a group flagged owner and not deny-only.
    if (group.sid == sid && (group.attributes & groupattr::kOwner) != 0 &&
        (group.attributes & sys::groupattr::kUseForDenyOnly) == 0) {
      return true;
    }
  }
  return false;
}

bool FakeRegistry::AccessAllowed(const KeySecurity& security, std::uint32_t access) const {
  // Who the caller is: Everyone, his user and his enabled groups; a deny-only group only denies.
  std::vector<std::string> sids = {sys::sid::kEveryone};
  // Deny-only groups are kept apart so that they can match deny entries only.
  std::vector<std::string> denyOnly;
  if (!caller_.processUserSid.empty()) sids.push_back(caller_.processUserSid);
  for (const sys::TokenGroup& group : caller_.processTokenGroups) {
    if ((group.attributes & sys::groupattr::kUseForDenyOnly) != 0) {
      denyOnly.push_back(group.sid);
    } else if ((group.attributes & groupattr::kEnabled) != 0) {
      sids.push_back(group.sid);
    }
  }
  const auto holds = [](const std::vector<std::string>& list, const std::string& sid) {
    return std::find(list.begin(), list.end(), sid) != list.end();
  };
  std::uint32_t granted = 0;
  // Having take-ownership enabled grants write-owner outright, before the list is read.
  if ((access & sys::keyaccess::kWriteOwner) != 0 && caller_.enabledPrivileges.count(sys::privilege::kTakeOwnership)) {
    granted |= sys::keyaccess::kWriteOwner;
  }
  // A key with no owner set counts as owned by Administrators.
  const std::string owner = security.owner.empty() ? sys::sid::kAdministrators : security.owner;
  // The owner gets read-control and write-DAC whatever the list says.
  if (holds(sids, owner)) granted |= sys::keyaccess::kReadControl | sys::keyaccess::kWriteDac;
  if (!security.list->present) return true;  // a null list lets everybody in
  for (const sys::AccessEntry& entry : security.list->entries) {
    // Entries are read in order, and each is checked only against the rights not yet granted, so
    // an allow that comes before a deny wins for the rights it covers.
    const std::uint32_t remaining = access & ~granted;
    if (remaining == 0) break;
    if ((entry.flags & kInheritOnly) != 0) continue;
    const bool deny = entry.type == sys::acetype::kDeny;
    // A deny-only group matches deny entries but never allow entries.
    if (!holds(sids, entry.sid) && !(deny && holds(denyOnly, entry.sid))) continue;
    // A deny covering any right still being requested fails the whole request.
    if (deny && (KeyRights(entry.mask) & remaining) != 0) return false;
    if (!deny) granted |= KeyRights(entry.mask) & remaining;
  }
  // Any right left ungranted after the list fails the request. With only a read allow, asking for
  // read plus write fails; an empty list grants only what the owner and privilege steps gave.
  return (access & ~granted) == 0;
}

void FakeRegistry::SetSecurity(const std::string& path, const std::string& owner,
                               std::optional<sys::AccessList> list) {
  // Creates the machine key and any missing parents first. A nullopt list turns the list check off
  // for the key.
  Node* node = Create(sys::RegRoot::LocalMachine, SplitKeyPath(path));
  node->security = KeySecurity{owner, std::move(list)};
}

// Null when the key does not exist. The pointer points into the node, so it goes with the key when
// the key is removed.
FakeRegistry::KeySecurity* FakeRegistry::SecurityOf(const std::string& path) {
  Node* node = Find(sys::RegRoot::LocalMachine, SplitKeyPath(path));
  return node ? &node->security : nullptr;
}

// Returns the open key's granted access with its security, and fails like the other handle calls
// on an unknown or deleted key.
FakeRegistry::KeySecurity* FakeRegistry::SecurityOfOpenKey(sys::Handle key, std::uint32_t* access,
                                                           sys::ErrorCode* error) {
  Node* node = NodeOf(key, error);
  if (!node) return nullptr;
  *access = keys_.at(key).access;
  return &node->security;
}

sys::ErrorCode FakeRegistry::Creating(sys::RegRoot root, const std::string& path, bool openLink,
                                      std::uint32_t access, sys::Handle* key, bool isVolatile) {
  kernel_.Record(std::string("RegCreateKeyEx ") + RootName(root) + JoinNames(SplitKeyPath(path)) +
                 (openLink ? " link " : " ") + (isVolatile ? "volatile " : "") + Hex(access));
  *key = sys::kNoHandle;
  const auto names = SplitKeyPath(path);
  // A refused key refuses its creation too; its parents are made only when it can be.
  const auto refusal = RefusalOf(root, names);
  if (refusal == Refusal::Open || (refusal == Refusal::WriteOpen && AsksForWriting(access))) {
    return sys::error::kAccessDenied;
  }
  Place place;
  // Keys made by Walk stay in the tree even if Grant then refuses the handle.
  const sys::ErrorCode walked = Walk(Place{root, {}}, names, openLink, true, &place, isVolatile);
  if (walked != sys::error::kSuccess) return walked;
  return Grant(place.root, place.path, access, key);
}

sys::ErrorCode FakeRegistry::CreateVolatileKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                               sys::Handle* key) {
  return Creating(root, path, false, access, key, true);
}

void FakeRegistry::DropVolatileKeys() {
  // std::function lets the lambda call itself. A volatile key is erased along with its whole
  // subtree, and any other key is searched deeper.
  const std::function<void(Node&)> drop = [&drop](Node& node) {
    for (auto it = node.subkeys.begin(); it != node.subkeys.end();) {
      if (it->second->isVolatile) {
        it = node.subkeys.erase(it);
      } else {
        drop(*it->second);
        ++it;
      }
    }
  };
  // Both roots are cleared of volatile keys, and no watches are told.
  drop(*machine_);
  drop(*user_);
}

sys::ErrorCode FakeRegistry::CreateKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                       sys::Handle* key) {
  return Creating(root, path, false, access, key);
}

sys::ErrorCode FakeRegistry::CreateKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                             sys::Handle* key) {
  // With openLink true, a link at the last name is opened or created as the key itself instead of
  // being followed.
  return Creating(root, path, true, access, key);
}

sys::ErrorCode FakeRegistry::Opening(sys::RegRoot root, const std::string& path, bool openLink, std::uint32_t access,
                                     sys::Handle* key) {
  kernel_.Record(std::string("RegOpenKeyEx ") + RootName(root) + JoinNames(SplitKeyPath(path)) +
                 (openLink ? " link " : " ") + Hex(access));
  *key = sys::kNoHandle;
  Place place;
  // Opening never creates keys, so a missing key gives file-not-found.
  const sys::ErrorCode walked = Walk(Place{root, {}}, SplitKeyPath(path), openLink, false, &place);
  if (walked != sys::error::kSuccess) return walked;
  return Grant(place.root, place.path, access, key);
}

sys::ErrorCode FakeRegistry::OpenKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                     sys::Handle* key) {
  return Opening(root, path, false, access, key);
}

sys::ErrorCode FakeRegistry::OpenKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                           sys::Handle* key) {
  return Opening(root, path, true, access, key);
}

sys::ErrorCode FakeRegistry::OpenKey(sys::Handle parent, const std::string& subkey, std::uint32_t options,
                                     std::uint32_t access, sys::Handle* key) {
  *key = sys::kNoHandle;
  sys::ErrorCode error = 0;
  if (!NodeOf(parent, &error)) return error;
  // The walk starts from the parent handle's stored root and path. A handle that reached a link's
  // target therefore continues inside that target.
  const OpenKeyState& from = keys_.at(parent);
  const bool openLink = (options & sys::keyoption::kOpenLink) != 0;
  kernel_.Record("RegOpenKeyEx " + JoinNames(from.path) + JoinNames(SplitKeyPath(subkey)) + (openLink ? " link " : " ") +
                 Hex(access));
  Place place;
  const sys::ErrorCode walked = Walk(Place{from.root, from.path}, SplitKeyPath(subkey), openLink, false, &place);
  if (walked != sys::error::kSuccess) return walked;
  return Grant(place.root, place.path, access, key);
}

FakeRegistry::Node* FakeRegistry::NodeOf(sys::Handle key, sys::ErrorCode* error) const {
  auto it = keys_.find(key);
  if (it == keys_.end()) {
    *error = sys::error::kInvalidHandle;
    return nullptr;
  }
  Node* node = Find(it->second.root, it->second.path);
  // A key deleted while open behaves as Windows' "marked for deletion".
  *error = node ? sys::error::kSuccess : 1018u;
  return node;
}

sys::ErrorCode FakeRegistry::QueryValue(sys::Handle key, const std::string& name, std::uint32_t* type,
                                        std::vector<std::uint8_t>* data) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
  Node::Value* value = node->FindValue(name);
  if (!value) return sys::error::kFileNotFound;
  // A null type or data pointer skips that output, so callers can ask only whether a value exists
  // or only for its type.
  if (type) *type = value->type;
  if (data) *data = value->data;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistry::SetValue(sys::Handle key, const std::string& name, std::uint32_t type,
                                      const std::vector<std::uint8_t>& data) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
  const OpenKeyState& state = keys_.at(key);
  kernel_.Record("RegSetValueEx " + JoinNames(state.path) + " " + name);
  // Writing needs a handle opened with some right beyond reading. ValueWrite refuses values even
  // when the key itself opened for writing.
  if (!AsksForWriting(state.access) || RefusalOf(state.root, state.path) == Refusal::ValueWrite) {
    return sys::error::kAccessDenied;
  }
  // Overwriting keeps the value's original name and position; a new name goes to the end.
  if (Node::Value* value = node->FindValue(name)) {
    value->type = type;
    value->data = data;
  } else {
    node->values.push_back(Node::Value{name, type, data});
  }
  Changed(state.root, state.path, sys::keychange::kLastSet);
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistry::EnumKey(sys::Handle key, std::uint32_t index, std::string* name) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
  // Index order is the order of the lower-cased map keys, not creation order, so keys b and A
  // enumerate as A and then b.
  if (index >= node->subkeys.size()) return sys::error::kNoMoreItems;
  auto it = node->subkeys.begin();
  std::advance(it, index);
  *name = it->second->name;
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistry::DeleteKey(sys::Handle key, const std::string& subkey) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
  const OpenKeyState& state = keys_.at(key);
  kernel_.Record("RegDeleteKey " + JoinNames(state.path) + JoinNames(SplitKeyPath(subkey)));
  const auto names = SplitKeyPath(subkey);
  // An empty subkey, or one made only of backslashes, names no key to delete.
  if (names.empty()) return sys::error::kInvalidParameter;
  // The key is opened by name, so a link is followed and its target is what goes.
  Place place;
  const sys::ErrorCode walked = Walk(Place{state.root, state.path}, names, false, false, &place);
  if (walked != sys::error::kSuccess) return walked;
  return Remove(place);
}

sys::ErrorCode FakeRegistry::DeleteOpenKey(sys::Handle key) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
  const OpenKeyState& state = keys_.at(key);
  std::vector<std::string> parent = state.path;
  if (parent.empty()) return sys::error::kAccessDenied;  // a root
  parent.pop_back();
  kernel_.Record("NtDeleteKey " + JoinNames(parent) + "\\" + node->name);
  // Deleting through the handle needs the delete right it was opened with.
  if (!(state.access & sys::keyaccess::kDelete)) return sys::error::kAccessDenied;
  return Remove(Place{state.root, state.path});
}

sys::ErrorCode FakeRegistry::Remove(const Place& place) {
  // A root cannot be removed.
  if (place.path.empty()) return sys::error::kAccessDenied;
  std::vector<std::string> parentPath = place.path;
  parentPath.pop_back();
  Node* parent = Find(place.root, parentPath);
  auto it = parent->subkeys.find(place.path.back());
  // Only a key without subkeys can go; values do not stop it.
  if (!it->second->subkeys.empty()) return sys::error::kAccessDenied;
  parent->subkeys.erase(it);
  Changed(place.root, parentPath, sys::keychange::kName);
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistry::DeleteValue(sys::Handle key, const std::string& name) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
  kernel_.Record("RegDeleteValue " + JoinNames(keys_.at(key).path) + " " + name);
  for (auto it = node->values.begin(); it != node->values.end(); ++it) {
    if (AsciiLower(it->name) == AsciiLower(name)) {
      node->values.erase(it);
      // Only a removed value notifies watches. A missing name returns file-not-found and changes
      // nothing.
      Changed(keys_.at(key).root, keys_.at(key).path, sys::keychange::kLastSet);
      return sys::error::kSuccess;
    }
  }
  return sys::error::kFileNotFound;
}

sys::ErrorCode FakeRegistry::CloseKey(sys::Handle key) {
  // Watches on this key stay open but lose their callback, so they never fire.
  keys_.erase(key);
  for (auto& [handle, watch] : watches_) {
    if (watch.key == key) watch.changed = nullptr;
  }
  // The maps are cleared first; the code returned then depends only on whether the kernel had this
  // Key handle open.
  return kernel_.Close(key, HandleKind::Key) ? sys::error::kSuccess : sys::error::kInvalidHandle;
}

void FakeRegistry::SetRaw(const std::string& path, const std::string& name, std::uint32_t type,
                          std::vector<std::uint8_t> data, sys::RegRoot root) {
  // Test-side writes skip refusals and access checks, but still notify the watches on the key.
  Node* node = Create(root, SplitKeyPath(path));
  if (Node::Value* value = node->FindValue(name)) {
    value->type = type;
    value->data = std::move(data);
  } else {
    node->values.push_back(Node::Value{name, type, std::move(data)});
  }  std::vector<std::string> lowered;
  for (const std::string& part : SplitKeyPath(path)) lowered.push_back(AsciiLower(part));
  Changed(root, lowered, sys::keychange::kLastSet);
}

sys::ErrorCode FakeRegistry::WatchKey(sys::Handle key, bool watchSubtree, std::uint32_t filter,
                                      std::function<void()> changed, sys::Handle* watch) {
  *watch = sys::kNoHandle;
  auto it = keys_.find(key);
  if (it == keys_.end()) return sys::error::kInvalidHandle;
  // Watching needs the notify right in the handle's access.
  if ((it->second.access & sys::keyaccess::kNotify) == 0) return sys::error::kAccessDenied;
  kernel_.Record("RegNotifyChangeKeyValue " + JoinNames(it->second.path) + (watchSubtree ? " subtree " : " ") +
                 std::to_string(filter));
  *watch = kernel_.Open(HandleKind::Watch);
  // The watch copies the key's root and path, so it keeps matching that path even if the key is
  // deleted and made again.
  watches_[*watch] = Watch{key, it->second.root, it->second.path, watchSubtree, filter, std::move(changed)};
  return sys::error::kSuccess;
}

bool FakeRegistry::EndKeyWatch(sys::Handle watch) {
  watches_.erase(watch);
  return kernel_.Close(watch, HandleKind::Watch);
}

void FakeRegistry::Changed(sys::RegRoot root, const std::vector<std::string>& path, std::uint32_t kind) {
  std::vector<std::function<void()>> told;
  for (auto& [handle, watch] : watches_) {
    // A watch matches on root, on a filter bit for this kind of change, and on either the same
    // path or, when it watches a subtree, a path below its own.
    if (!watch.changed || watch.root != root || (watch.filter & kind) == 0) continue;
    const bool here = watch.path == path;
    const bool below = path.size() > watch.path.size() && std::equal(watch.path.begin(), watch.path.end(), path.begin());
    if (!here && !(watch.subtree && below)) continue;
    // A notification fires once.
    told.push_back(std::move(watch.changed));
    watch.changed = nullptr;
  }
  // Callbacks run only after the scan, so one that opens, writes or closes keys does not disturb
  // the loop over watches.
  for (const auto& tell : told) tell();
}

void FakeRegistry::SetDword(const std::string& path, const std::string& name, std::int32_t value) {
  // The value is stored little-endian, so -2 becomes FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  SetRaw(path, name, sys::regtype::kDword,
         {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)});
}

void FakeRegistry::SetString(const std::string& path, const std::string& name, const std::string& text,
                             std::uint32_t type) {
  // One byte per character plus a terminating zero, not UTF-16.
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  SetRaw(path, name, type, std::move(data));
}

void FakeRegistry::CreateKeyPath(const std::string& path, sys::RegRoot root) { Create(root, SplitKeyPath(path)); }

void FakeRegistry::MakeLink(const std::string& path, const std::string& target) {
  Node* link = Create(sys::RegRoot::LocalMachine, SplitKeyPath(path));
  // Turning a key into a link drops its subkeys and values, leaving only the target value.
  link->isLink = true;
  link->subkeys.clear();
  link->values.clear();
  // The target is stored as \Registry\Machine followed by its normalised path, the form that Walk
  // checks and strips.
  link->values.push_back(
      Node::Value{kLinkValue, sys::regtype::kLink, Utf16Bytes("\\Registry\\Machine" + JoinNames(SplitKeyPath(target)))});
}

bool FakeRegistry::KeyExists(const std::string& path, sys::RegRoot root) const {
  return Find(root, SplitKeyPath(path)) != nullptr;
}

const FakeRegistry::Node* FakeRegistry::ValueNode(const std::string& path, const std::string& name) const {
  Node* node = Find(sys::RegRoot::LocalMachine, SplitKeyPath(path));
  // Looks only in the machine tree, and returns the node only if it holds the named value.
  return node && node->FindValue(name) ? node : nullptr;
}

bool FakeRegistry::ValueExists(const std::string& path, const std::string& name) const {
  return ValueNode(path, name) != nullptr;
}

std::optional<std::uint32_t> FakeRegistry::ValueType(const std::string& path, const std::string& name) const {
  const Node* node = ValueNode(path, name);
  if (!node) return std::nullopt;
  return node->FindValue(name)->type;
}

std::optional<std::int32_t> FakeRegistry::GetDword(const std::string& path, const std::string& name) const {
  const Node* node = ValueNode(path, name);
  if (!node) return std::nullopt;
  const Node::Value* value = node->FindValue(name);
  // Only a 4-byte DWORD is read; any other type or size gives nullopt.
  if (value->type != sys::regtype::kDword || value->data.size() != 4) return std::nullopt;
  const auto& d = value->data;
  // The top byte is widened to unsigned before it is shifted, so bytes FE FF FF FF read back as
  // -2.
  return static_cast<std::int32_t>(d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24));
}

std::optional<std::string> FakeRegistry::GetString(const std::string& path, const std::string& name) const {
  const Node* node = ValueNode(path, name);
  if (!node) return std::nullopt;
  const Node::Value* value = node->FindValue(name);
  if (value->type != sys::regtype::kSz && value->type != sys::regtype::kExpandSz) return std::nullopt;
  std::string text;
  for (std::uint8_t byte : value->data) {
    // Stops at the first zero byte, matching the single-byte layout that SetString writes.
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

std::vector<std::string> FakeRegistry::ValueNames(const std::string& path) const {
  std::vector<std::string> names;
  if (Node* node = Find(sys::RegRoot::LocalMachine, SplitKeyPath(path))) {
    for (const auto& value : node->values) names.push_back(value.name);
  }
  return names;
}

std::vector<std::string> FakeRegistry::SubkeyNames(const std::string& path) const {
  std::vector<std::string> names;
  if (Node* node = Find(sys::RegRoot::LocalMachine, SplitKeyPath(path))) {
    // Names come in the order of the lower-cased keys but keep the letter case they were written
    // with.
    for (const auto& entry : node->subkeys) names.push_back(entry.second->name);
  }
  return names;
}

}  // namespace noctara::fake

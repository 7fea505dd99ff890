#include "tests/fake/FakeRegistry.h"

#include "common/Text.h"

namespace noctara::fake {

struct FakeRegistry::Node {
  struct Value {
    std::string name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  std::string name;
  std::map<std::string, std::unique_ptr<Node>> subkeys;  // by lower-cased name
  std::vector<Value> values;                             // in the order first written

  Value* FindValue(const std::string& valueName) {
    for (Value& value : values) {
      if (AsciiLower(value.name) == AsciiLower(valueName)) return &value;
    }
    return nullptr;
  }
  const Value* FindValue(const std::string& valueName) const { return const_cast<Node*>(this)->FindValue(valueName); }
};

namespace {

const char* RootName(sys::RegRoot root) { return root == sys::RegRoot::LocalMachine ? "HKLM" : "HKCU"; }

std::string JoinNames(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) path += "\\" + name;
  return path;
}

bool AsksForWriting(std::uint32_t access) { return (access & ~sys::keyaccess::kRead) != 0; }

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

FakeRegistry::FakeRegistry(FakeKernel& kernel)
    : kernel_(kernel), machine_(std::make_unique<Node>()), user_(std::make_unique<Node>()) {}

FakeRegistry::~FakeRegistry() = default;

void FakeRegistry::Refuse(sys::RegRoot root, const std::string& path, Refusal refusal) {
  refusals_[{root, AsciiLower(JoinNames(SplitKeyPath(path)))}] = refusal;
}

FakeRegistry::Node* FakeRegistry::Find(sys::RegRoot root, const std::vector<std::string>& path) const {
  Node* node = root == sys::RegRoot::LocalMachine ? machine_.get() : user_.get();
  for (const std::string& name : path) {
    auto it = node->subkeys.find(AsciiLower(name));
    if (it == node->subkeys.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

FakeRegistry::Node* FakeRegistry::Create(sys::RegRoot root, const std::vector<std::string>& names) {
  Node* node = root == sys::RegRoot::LocalMachine ? machine_.get() : user_.get();
  for (const std::string& name : names) {
    auto& child = node->subkeys[AsciiLower(name)];
    if (!child) {
      child = std::make_unique<Node>();
      child->name = name;
    }
    node = child.get();
  }
  return node;
}

std::optional<FakeRegistry::Refusal> FakeRegistry::RefusalOf(sys::RegRoot root,
                                                             const std::vector<std::string>& path) const {
  auto it = refusals_.find({root, AsciiLower(JoinNames(path))});
  if (it == refusals_.end()) return std::nullopt;
  return it->second;
}

sys::ErrorCode FakeRegistry::Grant(sys::RegRoot root, const std::vector<std::string>& path, std::uint32_t access,
                                   sys::Handle* key) {
  const auto refusal = RefusalOf(root, path);
  if (refusal == Refusal::Open || (refusal == Refusal::WriteOpen && AsksForWriting(access))) {
    return sys::error::kAccessDenied;
  }
  *key = kernel_.Open(HandleKind::Key);
  std::vector<std::string> lower;
  for (const std::string& name : path) lower.push_back(AsciiLower(name));
  keys_[*key] = OpenKeyState{lower, root, access};
  return sys::error::kSuccess;
}

std::pair<sys::RegRoot, std::vector<std::string>> FakeRegistry::Resolve(sys::RegRoot root,
                                                                        const std::vector<std::string>& names,
                                                                        bool followLast) const {
  constexpr int kMostLinks = 16;  // as the kernel, a loop of links ends somewhere
  sys::RegRoot at = root;
  std::vector<std::string> path = names;
  for (int links = 0; links < kMostLinks; ++links) {
    const Node* node = at == sys::RegRoot::LocalMachine ? machine_.get() : user_.get();
    bool followed = false;
    for (std::size_t i = 0; i < path.size() && !followed; ++i) {
      auto it = node->subkeys.find(AsciiLower(path[i]));
      if (it == node->subkeys.end()) break;
      node = it->second.get();
      const Node::Value* link = node->FindValue(sys::kLinkValueName);
      if (!link || link->type != sys::regtype::kLink || (i + 1 == path.size() && !followLast)) continue;
      std::vector<std::string> target = SplitKeyPath(std::string(link->data.begin(), link->data.end()));
      target.insert(target.end(), path.begin() + static_cast<std::ptrdiff_t>(i) + 1, path.end());
      at = sys::RegRoot::LocalMachine;
      path = target;
      followed = true;
    }
    if (!followed) break;
  }
  return {at, path};
}

sys::ErrorCode FakeRegistry::Creating(sys::RegRoot root, std::vector<std::string> names, std::uint32_t access,
                                      sys::Handle* key, bool followLast) {
  *key = sys::kNoHandle;
  const auto [at, path] = Resolve(root, names, followLast);
  // A refused key refuses its creation too; its parents are made only when it can be.
  const auto refusal = RefusalOf(at, path);
  if (refusal == Refusal::Open || (refusal == Refusal::WriteOpen && AsksForWriting(access))) {
    return sys::error::kAccessDenied;
  }
  Create(at, path);
  return Grant(at, path, access, key);
}

sys::ErrorCode FakeRegistry::Opening(sys::RegRoot root, std::vector<std::string> names, std::uint32_t access,
                                     sys::Handle* key, bool followLast) {
  *key = sys::kNoHandle;
  const auto [at, path] = Resolve(root, names, followLast);
  if (!Find(at, path)) return sys::error::kFileNotFound;
  return Grant(at, path, access, key);
}

sys::ErrorCode FakeRegistry::CreateKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                       sys::Handle* key) {
  kernel_.Record(std::string("RegCreateKeyEx ") + RootName(root) + JoinNames(SplitKeyPath(path)) + " " + Hex(access));
  return Creating(root, SplitKeyPath(path), access, key, true);
}

sys::ErrorCode FakeRegistry::CreateKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                             sys::Handle* key) {
  kernel_.Record(std::string("RegCreateKeyEx link ") + RootName(root) + JoinNames(SplitKeyPath(path)) + " " +
                 Hex(access));
  return Creating(root, SplitKeyPath(path), access, key, false);
}

sys::ErrorCode FakeRegistry::OpenKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                     sys::Handle* key) {
  kernel_.Record(std::string("RegOpenKeyEx ") + RootName(root) + JoinNames(SplitKeyPath(path)) + " " + Hex(access));
  return Opening(root, SplitKeyPath(path), access, key, true);
}

sys::ErrorCode FakeRegistry::OpenKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                           sys::Handle* key) {
  kernel_.Record(std::string("RegOpenKeyEx link ") + RootName(root) + JoinNames(SplitKeyPath(path)) + " " +
                 Hex(access));
  return Opening(root, SplitKeyPath(path), access, key, false);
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
  if (!AsksForWriting(state.access) || RefusalOf(state.root, state.path) == Refusal::ValueWrite) {
    return sys::error::kAccessDenied;
  }
  if (Node::Value* value = node->FindValue(name)) {
    value->type = type;
    value->data = data;
  } else {
    node->values.push_back(Node::Value{name, type, data});
  }
  return sys::error::kSuccess;
}

sys::ErrorCode FakeRegistry::EnumKey(sys::Handle key, std::uint32_t index, std::string* name) {
  sys::ErrorCode error = 0;
  Node* node = NodeOf(key, &error);
  if (!node) return error;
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
  kernel_.Record("RegDeleteKey " + JoinNames(keys_.at(key).path) + JoinNames(SplitKeyPath(subkey)));
  const auto names = SplitKeyPath(subkey);
  if (names.empty()) return sys::error::kInvalidParameter;
  Node* parent = node;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    auto it = parent->subkeys.find(AsciiLower(names[i]));
    if (it == parent->subkeys.end()) return sys::error::kFileNotFound;
    parent = it->second.get();
  }
  auto it = parent->subkeys.find(AsciiLower(names.back()));
  if (it == parent->subkeys.end()) return sys::error::kFileNotFound;
  if (!it->second->subkeys.empty()) return sys::error::kAccessDenied;
  parent->subkeys.erase(it);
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
      return sys::error::kSuccess;
    }
  }
  return sys::error::kFileNotFound;
}

sys::ErrorCode FakeRegistry::CloseKey(sys::Handle key) {
  keys_.erase(key);
  return kernel_.Close(key, HandleKind::Key) ? sys::error::kSuccess : sys::error::kInvalidHandle;
}

void FakeRegistry::SetRaw(const std::string& path, const std::string& name, std::uint32_t type,
                          std::vector<std::uint8_t> data, sys::RegRoot root) {
  Node* node = Create(root, SplitKeyPath(path));
  if (Node::Value* value = node->FindValue(name)) {
    value->type = type;
    value->data = std::move(data);
  } else {
    node->values.push_back(Node::Value{name, type, std::move(data)});
  }
}

void FakeRegistry::SetDword(const std::string& path, const std::string& name, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  SetRaw(path, name, sys::regtype::kDword,
         {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)});
}

void FakeRegistry::SetString(const std::string& path, const std::string& name, const std::string& text,
                             std::uint32_t type) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  SetRaw(path, name, type, std::move(data));
}

void FakeRegistry::CreateKeyPath(const std::string& path, sys::RegRoot root) { Create(root, SplitKeyPath(path)); }

void FakeRegistry::SetLink(const std::string& path, const std::string& target) {
  SetRaw(path, sys::kLinkValueName, sys::regtype::kLink, std::vector<std::uint8_t>(target.begin(), target.end()));
}

bool FakeRegistry::KeyExists(const std::string& path, sys::RegRoot root) const {
  return Find(root, SplitKeyPath(path)) != nullptr;
}

const FakeRegistry::Node* FakeRegistry::ValueNode(const std::string& path, const std::string& name) const {
  Node* node = Find(sys::RegRoot::LocalMachine, SplitKeyPath(path));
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
  if (value->type != sys::regtype::kDword || value->data.size() != 4) return std::nullopt;
  const auto& d = value->data;
  return static_cast<std::int32_t>(d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24));
}

std::optional<std::string> FakeRegistry::GetString(const std::string& path, const std::string& name) const {
  const Node* node = ValueNode(path, name);
  if (!node) return std::nullopt;
  const Node::Value* value = node->FindValue(name);
  if (value->type != sys::regtype::kSz && value->type != sys::regtype::kExpandSz) return std::nullopt;
  std::string text;
  for (std::uint8_t byte : value->data) {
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
    for (const auto& entry : node->subkeys) names.push_back(entry.second->name);
  }
  return names;
}

}  // namespace noctara::fake

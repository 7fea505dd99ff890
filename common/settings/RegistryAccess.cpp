#include "common/settings/RegistryAccess.h"

#include "common/windows/SystemError.h"

namespace noctara {
namespace {

using sys::ErrorCode;
using sys::Handle;

// Closes a key on every way out of a block.
class KeyGuard {
 public:
  KeyGuard(sys::Registry& registry, Handle key) : registry_(registry), key_(key) {}
  ~KeyGuard() { registry_.CloseKey(key_); }
  KeyGuard(const KeyGuard&) = delete;
  KeyGuard& operator=(const KeyGuard&) = delete;

 private:
  sys::Registry& registry_;
  Handle key_;
};

std::vector<std::uint8_t> DwordBytes(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

std::int32_t DwordValue(const std::vector<std::uint8_t>& data) {
  const std::uint32_t bits = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
  return static_cast<std::int32_t>(bits);
}

std::vector<std::uint8_t> StringBytes(const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

std::string TextUpToNul(const std::vector<std::uint8_t>& data) {
  std::string text;
  for (std::uint8_t byte : data) {
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

bool IsStringType(std::uint32_t type) { return type == sys::regtype::kSz || type == sys::regtype::kExpandSz; }

bool WriteValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                std::uint32_t type, const std::vector<std::uint8_t>& data, LinkRule links) {
  Handle handle = sys::kNoHandle;
  // Setting a value takes no more: a user may write his own profile record though he was
  // granted no deletion or change of permissions on it.
  const ErrorCode created = links == LinkRule::Follow
                                ? system.registry.CreateKey(root, key, sys::keyaccess::kSetValue, &handle)
                                : system.registry.CreateKeyNoLink(root, key, sys::keyaccess::kSetValue, &handle);
  if (created != sys::error::kSuccess) return false;
  KeyGuard guard(system.registry, handle);
  const ErrorCode result = system.registry.SetValue(handle, valueName, type, data);
  if (result != sys::error::kSuccess) throw SystemError(system.machine.ErrorMessage(result));
  return true;
}

}  // namespace

std::string RegistryData::ToText() const {
  switch (kind) {
    case Kind::Text:
      return text;
    case Kind::Integer:
      return std::to_string(integer);
    case Kind::Nothing:
      break;
  }
  return "";
}

bool WriteDword(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                std::int32_t value, LinkRule links) {
  return WriteValue(system, root, key, valueName, sys::regtype::kDword, DwordBytes(value), links);
}

bool WriteString(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                 const std::string& text, LinkRule links) {
  return WriteValue(system, root, key, valueName, sys::regtype::kSz, StringBytes(text), links);
}

bool WriteExpandString(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                       const std::string& text, LinkRule links) {
  return WriteValue(system, root, key, valueName, sys::regtype::kExpandSz, StringBytes(text), links);
}

bool ReadRegistryString(sys::System& system, const std::string& key, const std::string& valueName, std::string& text) {
  text.clear();
  Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, &handle) !=
      sys::error::kSuccess) {
    return false;
  }
  KeyGuard guard(system.registry, handle);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  const ErrorCode result = system.registry.QueryValue(handle, valueName, &type, &data);
  if (result == sys::error::kFileNotFound) return true;
  if (result != sys::error::kSuccess) return false;
  if (data.empty()) return true;
  if (!IsStringType(type)) return false;
  text = TextUpToNul(data);
  return true;
}

bool ReadRegistryInteger(sys::System& system, const std::string& key, const std::string& valueName,
                         std::int32_t& value) {
  value = 0;
  Handle handle = sys::kNoHandle;
  if (system.registry.OpenKey(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, &handle) !=
      sys::error::kSuccess) {
    return false;
  }
  KeyGuard guard(system.registry, handle);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (system.registry.QueryValue(handle, valueName, &type, &data) != sys::error::kSuccess) return false;
  if (type != sys::regtype::kDword || data.size() != 4) return false;
  value = DwordValue(data);
  return true;
}

StoredValue ReadStoredValue(sys::System& system, const std::string& key, const std::string& valueName, LinkRule links) {
  StoredValue stored;
  Handle handle = sys::kNoHandle;
  const ErrorCode opened =
      links == LinkRule::Follow
          ? system.registry.OpenKey(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, &handle)
          : system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, &handle);
  if (opened != sys::error::kSuccess) return stored;
  KeyGuard guard(system.registry, handle);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  const ErrorCode result = system.registry.QueryValue(handle, valueName, &type, &data);
  if (result == sys::error::kFileNotFound) return stored;
  stored.kind = StoredValue::Kind::Other;
  if (result != sys::error::kSuccess) return stored;
  stored.type = type;
  if (type == sys::regtype::kDword && data.size() == 4) {
    stored.kind = StoredValue::Kind::Integer;
    stored.integer = DwordValue(data);
  } else if (IsStringType(type)) {
    stored.kind = StoredValue::Kind::Text;
    stored.text = TextUpToNul(data);
  }
  return stored;
}

std::int32_t RegistryInteger(sys::System& system, const std::string& key, const std::string& valueName) {
  std::int32_t value = 0;
  ReadRegistryInteger(system, key, valueName, value);
  return value;
}

std::string RegistryString(sys::System& system, const std::string& key, const std::string& valueName) {
  std::string text;
  ReadRegistryString(system, key, valueName, text);
  return text;
}

RegistryDataRead ReadRegistryData(sys::System& system, sys::RegRoot root, const std::string& key,
                                  const std::string& valueName) {
  RegistryDataRead read;
  Handle handle = sys::kNoHandle;
  const ErrorCode opened = system.registry.OpenKey(root, key, sys::keyaccess::kQueryValue, &handle);
  if (opened != sys::error::kSuccess) {
    read.failure = opened;
    return read;
  }
  KeyGuard guard(system.registry, handle);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> bytes;
  const ErrorCode queried = system.registry.QueryValue(handle, valueName, &type, &bytes);
  if (queried == sys::error::kSuccess && IsStringType(type)) {
    read.data.kind = RegistryData::Kind::Text;
    read.data.text = TextUpToNul(bytes);
  } else if (queried == sys::error::kSuccess && type == sys::regtype::kDword && bytes.size() == 4) {
    read.data.kind = RegistryData::Kind::Integer;
    read.data.integer = DwordValue(bytes);
  } else if (queried == sys::error::kSuccess && type == sys::regtype::kBinary) {
    read.data.kind = RegistryData::Kind::Text;
    read.data.text.assign(bytes.begin(), bytes.end());
  } else {
    read.failure = sys::error::kCantRead;
  }
  return read;
}

void GetRegistryData(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                     RegistryData& data) {
  const RegistryDataRead read = ReadRegistryData(system, root, key, valueName);
  if (read.failure != sys::error::kSuccess) throw SystemError(system.machine.ErrorMessage(read.failure));
  data = read.data;
}

}  // namespace noctara

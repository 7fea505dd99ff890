/*
 * Stores and reads single registry values by turning integers and strings into the raw bytes the
 * registry holds, and back. Each operation opens or creates its key through the system's registry,
 * hands the handle to an OwnedKey for the rest of the call, and does one SetValue or QueryValue.
 * The writers share WriteValue and the HKEY_LOCAL_MACHINE readers share ReadMachineValue. Each
 * reader then sorts the query's outcome into its own answer: a bool, a StoredValue or a
 * RegistryDataRead. ReadRegistryData opens any root with query access only and also reads binary
 * data, and GetRegistryData raises its failure as a SystemError.
 */
#include "common/settings/RegistryAccess.h"

#include "common/system/Owned.h"
#include "common/windows/SystemError.h"

namespace noctara {
namespace {

using sys::ErrorCode;
using sys::Handle;

// Little-endian, as a REG_DWORD holds it: 300 (0x12C) gives {0x2C, 0x01, 0x00, 0x00}, and -1 goes
// through its unsigned bits to four 0xFF bytes.
std::vector<std::uint8_t> DwordBytes(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

// Reads the first four bytes; every caller checks for a size of exactly 4 first. The top byte is
// widened to unsigned before its shift of 24, and the unsigned bits are cast back, so four 0xFF
// bytes come back as -1.
std::int32_t DwordValue(const std::vector<std::uint8_t>& data) {
  const std::uint32_t bits = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
  return static_cast<std::int32_t>(bits);
}

// Appends the terminating NUL of string data: "ab" becomes three bytes, and empty text a single
// zero byte.
std::vector<std::uint8_t> StringBytes(const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

// Takes bytes up to the first NUL, so the terminator and anything after it are dropped; data with
// no NUL is taken whole, and empty data gives empty text.
std::string TextUpToNul(const std::vector<std::uint8_t>& data) {
  std::string text;
  for (std::uint8_t byte : data) {
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

// Both plain and expandable strings read as text; the bytes are copied as stored, so environment
// references come back unexpanded.
bool IsStringType(std::uint32_t type) { return type == sys::regtype::kSz || type == sys::regtype::kExpandSz; }

bool WriteValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                std::uint32_t type, const std::vector<std::uint8_t>& data, LinkRule links) {
  Handle handle = sys::kNoHandle;
  // Setting a value takes no more: a user may write his own profile record though he was
  // granted no deletion or change of permissions on it.
  const ErrorCode created = links == LinkRule::Follow
                                ? system.registry.CreateKey(root, key, sys::keyaccess::kSetValue, &handle)
                                : system.registry.CreateKeyNoLink(root, key, sys::keyaccess::kSetValue, &handle);
  // A key that can be neither created nor opened is the silent case: false, and nothing is
  // written.
  if (created != sys::error::kSuccess) return false;
  // From here the handle is held by the guard, including when the next lines throw.
  const sys::OwnedKey guard(system.registry, handle);
  const ErrorCode result = system.registry.SetValue(handle, valueName, type, data);
  // Unlike a missing key, a refused write is raised, with the system's message for its code.
  if (result != sys::error::kSuccess) throw SystemError(system.machine.ErrorMessage(result));
  return true;
}

// One value of a key under HKEY_LOCAL_MACHINE, the key opened to read it and closed again.
struct ValueRead {
  // False when the open failed; result then keeps its not-found default, and each reader checks
  // this flag before it looks at result.
  bool keyOpened = false;
  ErrorCode result = sys::error::kFileNotFound;  // the query's, once the key opened
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

// The key is opened for reading under HKEY_LOCAL_MACHINE, either through a link or on the link key
// itself as LinkRule says, and a failed open returns before any query.
ValueRead ReadMachineValue(sys::System& system, const std::string& key, const std::string& valueName, LinkRule links) {
  ValueRead read;
  sys::OwnedKey opened(system.registry);
  const ErrorCode result =
      links == LinkRule::Follow
          ? system.registry.OpenKey(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, opened.Receive())
          : system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, opened.Receive());
  if (result != sys::error::kSuccess) return read;
  read.keyOpened = true;
  read.result = system.registry.QueryValue(opened.get(), valueName, &read.type, &read.data);
  return read;
}

}  // namespace

// Integer 42 gives "42" and -7 gives "-7"; Nothing, or any value outside the enum, falls through
// to the empty text.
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
  // The same bytes as WriteString, typed REG_EXPAND_SZ instead.
  return WriteValue(system, root, key, valueName, sys::regtype::kExpandSz, StringBytes(text), links);
}

bool ReadRegistryString(sys::System& system, const std::string& key, const std::string& valueName, std::string& text) {
  // Cleared first, so every false answer leaves empty text.
  text.clear();
  const ValueRead read = ReadMachineValue(system, key, valueName, LinkRule::Follow);
  if (!read.keyOpened) return false;
  // An absent value is not an error: true, with empty text.
  if (read.result == sys::error::kFileNotFound) return true;
  if (read.result != sys::error::kSuccess) return false;
  // Empty data answers true before the type is checked, so an empty value of any type reads as
  // empty text.
  if (read.data.empty()) return true;
  if (!IsStringType(read.type)) return false;
  text = TextUpToNul(read.data);
  return true;
}

bool ReadRegistryInteger(sys::System& system, const std::string& key, const std::string& valueName,
                         std::int32_t& value) {
  // Set before the read, so every false answer leaves 0.
  value = 0;
  const ValueRead read = ReadMachineValue(system, key, valueName, LinkRule::Follow);
  if (!read.keyOpened || read.result != sys::error::kSuccess) return false;
  // Any other type, or a REG_DWORD of other than four bytes, is false; string data is never parsed
  // as a number.
  if (read.type != sys::regtype::kDword || read.data.size() != 4) return false;
  value = DwordValue(read.data);
  return true;
}

StoredValue ReadStoredValue(sys::System& system, const std::string& key, const std::string& valueName, LinkRule links) {
  StoredValue stored;
  const ValueRead read = ReadMachineValue(system, key, valueName, links);
  // Whether the key is unopened or the value absent, the result stays Absent with default fields.
  if (!read.keyOpened || read.result == sys::error::kFileNotFound) return stored;
  stored.kind = StoredValue::Kind::Other;
  // Any other query failure is Other, with type left at 0.
  if (read.result != sys::error::kSuccess) return stored;
  stored.type = read.type;
  // A present value of another type, or a DWORD of the wrong size, stays Other but keeps its
  // registry type.
  if (read.type == sys::regtype::kDword && read.data.size() == 4) {
    stored.kind = StoredValue::Kind::Integer;
    stored.integer = DwordValue(read.data);
  } else if (IsStringType(read.type)) {
    stored.kind = StoredValue::Kind::Text;
    stored.text = TextUpToNul(read.data);
  }
  return stored;
}

std::int32_t RegistryInteger(sys::System& system, const std::string& key, const std::string& valueName) {
  std::int32_t value = 0;
  // The bool is ignored because every false answer leaves value at 0.
  ReadRegistryInteger(system, key, valueName, value);
  return value;
}

std::string RegistryString(sys::System& system, const std::string& key, const std::string& valueName) {
  std::string text;
  // Every false answer leaves text empty, so the bool is not needed.
  ReadRegistryString(system, key, valueName, text);
  return text;
}

RegistryDataRead ReadRegistryData(sys::System& system, sys::RegRoot root, const std::string& key,
                                  const std::string& valueName) {
  RegistryDataRead read;
  Handle handle = sys::kNoHandle;
  // Query-value access on any root, with no LinkRule: links are always followed.
  const ErrorCode opened = system.registry.OpenKey(root, key, sys::keyaccess::kQueryValue, &handle);
  if (opened != sys::error::kSuccess) {
    read.failure = opened;
    return read;
  }
  const sys::OwnedKey guard(system.registry, handle);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> bytes;
  const ErrorCode queried = system.registry.QueryValue(handle, valueName, &type, &bytes);
  // Strings are tried first, then a four-byte DWORD, then binary data; binary bytes are copied
  // whole into text, NULs included.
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
    // A failed or absent query, a DWORD of the wrong size or any other type all become
    // ERROR_CANTREAD, not the query's own code.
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

#pragma once
// How the programs touch the configuration: each operation opens its key, reads or writes one
// value and closes the key again. Readers never fail; the writer raises on a refused write.
#include <cstdint>
#include <string>

#include "common/system/System.h"

namespace noctara {

// How a key is reached: through a registry link, or, for keys below one that users may write, the
// link key itself.
enum class LinkRule { Follow, OpenLinkItself };

// Each stores one value of its type, creating the key when missing; each skips silently when the
// key can be neither opened nor created (and answers false, for a caller that must tell), and
// raises SystemError on a refused write.
bool WriteDword(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                std::int32_t value, LinkRule links = LinkRule::Follow);
bool WriteString(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                 const std::string& text, LinkRule links = LinkRule::Follow);
// Environment references such as "%SystemRoot%" are stored unexpanded.
bool WriteExpandString(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                       const std::string& text, LinkRule links = LinkRule::Follow);

// Below HKEY_LOCAL_MACHINE. False when the key cannot be opened or the value is of another type
// with data; an absent or empty value gives empty text and true.
bool ReadRegistryString(sys::System& system, const std::string& key, const std::string& valueName, std::string& text);

// Below HKEY_LOCAL_MACHINE. True only for a four-byte REG_DWORD; value is 0 otherwise.
bool ReadRegistryInteger(sys::System& system, const std::string& key, const std::string& valueName,
                         std::int32_t& value);

// The same readers for callers that only want the value: 0 or empty text when it is missing.
std::int32_t RegistryInteger(sys::System& system, const std::string& key, const std::string& valueName);
std::string RegistryString(sys::System& system, const std::string& key, const std::string& valueName);

// A setting as stored, for readers that tell a missing value from one of the wrong type.
struct StoredValue {
  enum class Kind { Absent, Integer, Text, Other };
  Kind kind = Kind::Absent;
  std::int32_t integer = 0;  // a four-byte REG_DWORD
  std::string text;          // a string value, up to its first NUL
  std::uint32_t type = 0;    // the registry type of a present value
};

// Below HKEY_LOCAL_MACHINE. A key that cannot be opened is Absent; a value that cannot be read, or
// of any other type or size, is Other.
StoredValue ReadStoredValue(sys::System& system, const std::string& key, const std::string& valueName,
                            LinkRule links = LinkRule::Follow);

// A text, an integer or nothing.
struct RegistryData {
  enum class Kind { Nothing, Text, Integer };
  Kind kind = Kind::Nothing;
  std::string text;
  std::int32_t integer = 0;

  // Nothing gives empty text, an integer its decimal text.
  std::string ToText() const;
};

// What GetRegistryData read: failure is the Windows error code of a key that cannot be opened, an
// absent value or one of another type (ERROR_CANTREAD), and data is then Nothing.
struct RegistryDataRead {
  RegistryData data;
  sys::ErrorCode failure = sys::error::kSuccess;
};

// Reads a string, integer or binary value; never raises.
RegistryDataRead ReadRegistryData(sys::System& system, sys::RegRoot root, const std::string& key,
                                  const std::string& valueName);

// The same for the window programs: a failure raises SystemError with the system's message and
// data is not assigned.
void GetRegistryData(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& valueName,
                     RegistryData& data);

}  // namespace noctara

#pragma once
// Registry access, one call per Windows operation (RegCreateKeyEx, RegOpenKeyEx, RegQueryValueEx,
// RegSetValueEx, RegEnumKeyEx, RegDeleteKey, NtDeleteKey, RegDeleteValue, RegCloseKey, and
// RegNotifyChangeKeyValue with an event the thread pool waits on).
// A key path that begins with a backslash is taken from the root (Windows itself refuses it).
// String data travels as UTF-8 bytes, as stored: usually with its terminating NUL.
#include <functional>
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

enum class RegRoot { LocalMachine, CurrentUser };

namespace regtype {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kSz = 1;
constexpr std::uint32_t kExpandSz = 2;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kLink = 6;
constexpr std::uint32_t kMultiSz = 7;
}  // namespace regtype

// The value that makes a key a registry link: its target's path, of type kLink.
inline constexpr const char* kLinkValueName = "SymbolicLinkValue";
namespace keyoption {
// The key a path names is opened itself even when it is a link to another key (a link key holds
// a REG_LINK value "SymbolicLinkValue" naming its target, and every other open follows it).
constexpr std::uint32_t kOpenLink = 0x0008;
}  // namespace keyoption

// What a watch on a key is told of (REG_NOTIFY_CHANGE_...).
namespace keychange {
constexpr std::uint32_t kName = 0x1;     // a subkey made or deleted
constexpr std::uint32_t kLastSet = 0x4;  // a value set or deleted
}  // namespace keychange

namespace keyaccess {
constexpr std::uint32_t kQueryValue = 0x0001;
constexpr std::uint32_t kNotify = 0x0010;
constexpr std::uint32_t kSetValue = 0x0002;
constexpr std::uint32_t kEnumerateSubKeys = 0x0008;
constexpr std::uint32_t kDelete = 0x10000;
// The standard rights over the key's security: reading it, changing its access list, its owner.
constexpr std::uint32_t kReadControl = 0x20000;
constexpr std::uint32_t kWriteDac = 0x40000;
constexpr std::uint32_t kWriteOwner = 0x80000;
constexpr std::uint32_t kRead = 0x20019;
constexpr std::uint32_t kAllAccess = 0xF003F;
}  // namespace keyaccess

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens the key, creating it and its missing parents.
  virtual ErrorCode CreateKey(RegRoot root, const std::string& path, std::uint32_t access, Handle* key) = 0;
  virtual ErrorCode OpenKey(RegRoot root, const std::string& path, std::uint32_t access, Handle* key) = 0;
  // The same with REG_OPTION_VOLATILE: a key made now lives until the system restarts (a key that
  // is there already is opened as it is). No key but a volatile one can be made below it.
  virtual ErrorCode CreateVolatileKey(RegRoot root, const std::string& path, std::uint32_t access, Handle* key) = 0;
  // The same with REG_OPTION_OPEN_LINK: when the path's last key is a registry link, the link
  // key itself is opened (or created), never its target. For keys below one that users may write.
  virtual ErrorCode CreateKeyNoLink(RegRoot root, const std::string& path, std::uint32_t access, Handle* key) = 0;
  virtual ErrorCode OpenKeyNoLink(RegRoot root, const std::string& path, std::uint32_t access, Handle* key) = 0;
  // A subkey of an open key, with RegOpenKeyEx's options (keyoption). Links on the way to it are
  // followed; the subkey itself only without kOpenLink.
  virtual ErrorCode OpenKey(Handle parent, const std::string& subkey, std::uint32_t options, std::uint32_t access,
                            Handle* key) = 0;
  // Type and data of one value; data may be null to ask for the type alone.
  virtual ErrorCode QueryValue(Handle key, const std::string& name, std::uint32_t* type,
                               std::vector<std::uint8_t>* data) = 0;
  virtual ErrorCode SetValue(Handle key, const std::string& name, std::uint32_t type,
                             const std::vector<std::uint8_t>& data) = 0;
  // Name of the subkey at index; kNoMoreItems past the last one.
  virtual ErrorCode EnumKey(Handle key, std::uint32_t index, std::string* name) = 0;
  // Deletes a subkey that has no subkeys of its own. A subkey that is a link is followed: its
  // target goes, the link stays.
  virtual ErrorCode DeleteKey(Handle key, const std::string& subkey) = 0;
  // NtDeleteKey: deletes the key the handle stands for (opened with DELETE access), which must have
  // no subkeys; a link opened with kOpenLink goes itself and its target stays.
  virtual ErrorCode DeleteOpenKey(Handle key) = 0;
  virtual ErrorCode DeleteValue(Handle key, const std::string& name) = 0;
  virtual ErrorCode CloseKey(Handle key) = 0;
  // RegNotifyChangeKeyValue, asynchronous, on a key opened with kNotify: changed is called once,
  // on a thread of the pool (RegisterWaitForSingleObject on the notification's event), at the next
  // change the filter names in the key itself, or below it too with watchSubtree. The watch ends
  // with EndKeyWatch, which waits for a call under way; end it before closing the key, whose
  // closing signals the notification.
  virtual ErrorCode WatchKey(Handle key, bool watchSubtree, std::uint32_t filter, std::function<void()> changed,
                             Handle* watch) = 0;
  virtual bool EndKeyWatch(Handle watch) = 0;
};

}  // namespace noctara::sys

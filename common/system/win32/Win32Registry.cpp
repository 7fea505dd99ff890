#include "common/system/win32/Win32Registry.h"

#include "common/system/win32/WindowsHeader.h"

#include <memory>

#include "common/system/win32/WideText.h"

namespace noctara::win32 {
namespace {

HKEY RootKey(sys::RegRoot root) { return root == sys::RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
HKEY Key(sys::Handle key) { return reinterpret_cast<HKEY>(key); }

// Windows refuses a path that begins with a backslash (161); ours means "from the root".
std::wstring KeyPath(const std::string& path) {
  std::size_t start = 0;
  while (start < path.size() && path[start] == '\\') ++start;
  return Wide(path.substr(start));
}

// One watch: the notification's event, the pool's wait on it, and whom to tell.
struct KeyWatch {
  HANDLE event = nullptr;
  HANDLE wait = nullptr;
  std::function<void()> changed;
};

void CALLBACK KeyChanged(PVOID context, BOOLEAN) { static_cast<KeyWatch*>(context)->changed(); }

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// RegCreateKeyEx with the key's options (kept on disk or volatile).
sys::ErrorCode Create(sys::RegRoot root, const std::string& path, DWORD options, std::uint32_t access,
                      sys::Handle* key) {
  HKEY opened = nullptr;
  const LONG result =
      RegCreateKeyExW(RootKey(root), KeyPath(path).c_str(), 0, nullptr, options, access, nullptr, &opened, nullptr);
  *key = result == ERROR_SUCCESS ? reinterpret_cast<sys::Handle>(opened) : sys::kNoHandle;
  return static_cast<sys::ErrorCode>(result);
}

}  // namespace

sys::ErrorCode Win32Registry::CreateKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                        sys::Handle* key) {
  return Create(root, path, REG_OPTION_NON_VOLATILE, access, key);
}

sys::ErrorCode Win32Registry::CreateVolatileKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                                sys::Handle* key) {
  return Create(root, path, REG_OPTION_VOLATILE, access, key);
}

sys::ErrorCode Win32Registry::OpenKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                      sys::Handle* key) {
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExW(RootKey(root), KeyPath(path).c_str(), 0, access, &opened);
  *key = result == ERROR_SUCCESS ? reinterpret_cast<sys::Handle>(opened) : sys::kNoHandle;
  return static_cast<sys::ErrorCode>(result);
}

sys::ErrorCode Win32Registry::CreateKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                              sys::Handle* key) {
  HKEY opened = nullptr;
  const LONG result =
      RegCreateKeyExW(RootKey(root), KeyPath(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE | REG_OPTION_OPEN_LINK,
                      access, nullptr, &opened, nullptr);
  *key = result == ERROR_SUCCESS ? reinterpret_cast<sys::Handle>(opened) : sys::kNoHandle;
  return static_cast<sys::ErrorCode>(result);
}

sys::ErrorCode Win32Registry::OpenKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                            sys::Handle* key) {
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExW(RootKey(root), KeyPath(path).c_str(), REG_OPTION_OPEN_LINK, access, &opened);
  *key = result == ERROR_SUCCESS ? reinterpret_cast<sys::Handle>(opened) : sys::kNoHandle;
  return static_cast<sys::ErrorCode>(result);
}

sys::ErrorCode Win32Registry::OpenKey(sys::Handle parent, const std::string& subkey, std::uint32_t options,
                                      std::uint32_t access, sys::Handle* key) {
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExW(Key(parent), Wide(subkey).c_str(), options, access, &opened);
  *key = result == ERROR_SUCCESS ? reinterpret_cast<sys::Handle>(opened) : sys::kNoHandle;
  return static_cast<sys::ErrorCode>(result);
}

sys::ErrorCode Win32Registry::QueryValue(sys::Handle key, const std::string& name, std::uint32_t* type,
                                         std::vector<std::uint8_t>* data) {
  const std::wstring valueName = Wide(name);
  DWORD valueType = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExW(Key(key), valueName.c_str(), nullptr, &valueType, nullptr, &size);
  if (result != ERROR_SUCCESS) return static_cast<sys::ErrorCode>(result);
  if (type) *type = valueType;
  if (!data) return sys::error::kSuccess;

  std::vector<std::uint8_t> raw(size);
  DWORD read = size;
  result =
      RegQueryValueExW(Key(key), valueName.c_str(), nullptr, &valueType, raw.empty() ? nullptr : raw.data(), &read);
  if (result != ERROR_SUCCESS) return static_cast<sys::ErrorCode>(result);
  // A value that changed size between the two calls is not read half.
  if (read != size) return sys::error::kCantRead;
  if (IsStringType(valueType)) {
    const std::string text = Utf8(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
    data->assign(text.begin(), text.end());
  } else {
    *data = std::move(raw);
  }
  return sys::error::kSuccess;
}

sys::ErrorCode Win32Registry::SetValue(sys::Handle key, const std::string& name, std::uint32_t type,
                                       const std::vector<std::uint8_t>& data) {
  std::vector<BYTE> raw(data.begin(), data.end());
  if (IsStringType(type)) {
    std::wstring text = Wide(std::string(data.begin(), data.end()));
    if (text.empty() || text.back() != L'\0') text.push_back(L'\0');
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    raw.assign(bytes, bytes + text.size() * sizeof(wchar_t));
  }
  return static_cast<sys::ErrorCode>(RegSetValueExW(
      Key(key), Wide(name).c_str(), 0, type, raw.empty() ? nullptr : raw.data(), static_cast<DWORD>(raw.size())));
}

sys::ErrorCode Win32Registry::EnumKey(sys::Handle key, std::uint32_t index, std::string* name) {
  wchar_t buffer[256];
  DWORD length = 256;
  const LONG result = RegEnumKeyExW(Key(key), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  if (result == ERROR_SUCCESS) *name = Utf8(buffer, length);
  return static_cast<sys::ErrorCode>(result);
}

sys::ErrorCode Win32Registry::DeleteKey(sys::Handle key, const std::string& subkey) {
  return static_cast<sys::ErrorCode>(RegDeleteKeyW(Key(key), KeyPath(subkey).c_str()));
}

sys::ErrorCode Win32Registry::DeleteOpenKey(sys::Handle key) {
  // RegDeleteKey opens the key it deletes by name and so follows a link to its target; NtDeleteKey
  // deletes what the handle was opened on. ntdll has both functions on every Windows NT.
  using NtDeleteKeyFunction = LONG(NTAPI*)(HANDLE);
  using StatusToErrorFunction = ULONG(NTAPI*)(LONG);
  static const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  static const auto ntDeleteKey =
      reinterpret_cast<NtDeleteKeyFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtDeleteKey")));
  static const auto statusToError =
      reinterpret_cast<StatusToErrorFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlNtStatusToDosError")));
  if (!ntDeleteKey || !statusToError) return sys::error::kNotSupported;
  return static_cast<sys::ErrorCode>(statusToError(ntDeleteKey(Key(key))));
}

sys::ErrorCode Win32Registry::DeleteValue(sys::Handle key, const std::string& name) {
  return static_cast<sys::ErrorCode>(RegDeleteValueW(Key(key), Wide(name).c_str()));
}

sys::ErrorCode Win32Registry::CloseKey(sys::Handle key) { return static_cast<sys::ErrorCode>(RegCloseKey(Key(key))); }

sys::ErrorCode Win32Registry::WatchKey(sys::Handle key, bool watchSubtree, std::uint32_t filter,
                                       std::function<void()> changed, sys::Handle* watch) {
  *watch = sys::kNoHandle;
  auto made = std::make_unique<KeyWatch>();
  made->changed = std::move(changed);
  made->event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!made->event) return static_cast<sys::ErrorCode>(GetLastError());
  LONG result = RegNotifyChangeKeyValue(Key(key), watchSubtree ? TRUE : FALSE, filter, made->event, TRUE);
  if (result == ERROR_SUCCESS &&
      !RegisterWaitForSingleObject(&made->wait, made->event, &KeyChanged, made.get(), INFINITE, WT_EXECUTEONLYONCE)) {
    result = static_cast<LONG>(GetLastError());
  }
  if (result != ERROR_SUCCESS) {
    CloseHandle(made->event);
    return static_cast<sys::ErrorCode>(result);
  }
  *watch = reinterpret_cast<sys::Handle>(made.release());
  return sys::error::kSuccess;
}

bool Win32Registry::EndKeyWatch(sys::Handle watch) {
  std::unique_ptr<KeyWatch> ended(reinterpret_cast<KeyWatch*>(watch));
  if (!ended) return false;
  // Waits for a call under way before the watch goes.
  const bool unregistered = UnregisterWaitEx(ended->wait, INVALID_HANDLE_VALUE) != FALSE;
  return CloseHandle(ended->event) != FALSE && unregistered;
}

}  // namespace noctara::win32

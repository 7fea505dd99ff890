#pragma once
#include "common/system/Registry.h"

namespace noctara::win32 {

class Win32Registry : public sys::Registry {
 public:
  sys::ErrorCode CreateKey(sys::RegRoot root, const std::string& path, std::uint32_t access, sys::Handle* key) override;
  sys::ErrorCode CreateKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                                 sys::Handle* key) override;
  sys::ErrorCode OpenKeyNoLink(sys::RegRoot root, const std::string& path, std::uint32_t access,
                               sys::Handle* key) override;
  sys::ErrorCode OpenKey(sys::RegRoot root, const std::string& path, std::uint32_t access, sys::Handle* key) override;
  sys::ErrorCode CreateVolatileKey(sys::RegRoot root, const std::string& path, std::uint32_t access,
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
  sys::ErrorCode WatchKey(sys::Handle key, bool watchSubtree, std::uint32_t filter, std::function<void()> changed,
                          sys::Handle* watch) override;
  bool EndKeyWatch(sys::Handle watch) override;
};

}  // namespace noctara::win32

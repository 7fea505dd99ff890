// Leaves a key as a user may leave one he made where users may make keys: owned by OWNER_SID,
// with a list that denies Everyone every right; then tells whether an administrator still opens
// it ("closed" when he cannot).
//   close_key KEY_BELOW_HKLM OWNER_SID
#include <cstdio>
#include <string>

#include "common/system/win32/Win32System.h"

namespace sys = noctara::sys;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: close_key KEY_BELOW_HKLM OWNER_SID\n");
    return 2;
  }
  noctara::win32::Win32System windows;
  sys::System& system = windows.System();
  sys::Handle key = sys::kNoHandle;
  sys::ErrorCode result = system.registry.CreateKeyNoLink(
      sys::RegRoot::LocalMachine, argv[1], sys::keyaccess::kWriteDac | sys::keyaccess::kWriteOwner, &key);
  if (result != sys::error::kSuccess) {
    std::printf("create failed %u\n", result);
    return 1;
  }
  result = system.registrySecurity.SetOpenKeyAccessList(
      key, sys::AccessList{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess, sys::sid::kEveryone}}});
  // Another account than the caller as owner takes the restore privilege.
  sys::Handle token = sys::kNoHandle;
  system.processes.OpenProcessToken(sys::kCurrentProcess, sys::tokenaccess::kAdjustPrivileges | sys::tokenaccess::kQuery,
                                    &token);
  system.processes.AdjustTokenPrivilege(token, "SeRestorePrivilege", true);
  const sys::ErrorCode owned = system.registrySecurity.SetKeyOwner(key, argv[2]);
  system.processes.AdjustTokenPrivilege(token, "SeRestorePrivilege", false);
  system.processes.CloseHandle(token);
  system.registry.CloseKey(key);
  if (result != sys::error::kSuccess || owned != sys::error::kSuccess) {
    std::printf("list %u owner %u\n", result, owned);
    return 1;
  }
  const sys::ErrorCode opened = system.registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, argv[1], sys::keyaccess::kRead, &key);
  if (opened == sys::error::kSuccess) system.registry.CloseKey(key);
  std::printf("%s\n", opened == sys::error::kAccessDenied ? "closed" : ("open " + std::to_string(opened)).c_str());
  return 0;
}

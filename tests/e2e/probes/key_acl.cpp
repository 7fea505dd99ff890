// Prints the access list of a registry key as Windows reports it, one entry a line:
// allow|deny / flags / mask / SID, e.g. "allow 0x2 0xf003f S-1-5-4"; "null" for a null list.
//   key_acl MACHINE\SOFTWARE\...
#include <cstdio>

#include "common/system/win32/Win32System.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: key_acl OBJECT_NAME\n");
    return 2;
  }
  noctara::win32::Win32System windows;
  noctara::sys::AccessList list;
  const noctara::sys::ErrorCode result = windows.System().registrySecurity.GetKeyAccessList(argv[1], &list);
  if (result != 0) {
    std::printf("failed %u\n", result);
    return 1;
  }
  if (!list.present) std::printf("null\n");
  for (const auto& entry : list.entries) {
    std::printf("%s 0x%x 0x%x %s\n", entry.type == noctara::sys::acetype::kDeny ? "deny" : "allow", entry.flags,
                entry.mask, entry.sid.c_str());
  }
  return 0;
}

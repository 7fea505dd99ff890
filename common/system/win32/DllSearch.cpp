#include "common/system/win32/DllSearch.h"

#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {

void RemoveCurrentFolderFromDllSearch() {
  // Looked up: Windows XP has it only from its first service pack on.
  using SetDllDirectoryFunction = BOOL(WINAPI*)(LPCWSTR);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return;
  const auto setDllDirectory =
      reinterpret_cast<SetDllDirectoryFunction>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryW")));
  if (setDllDirectory != nullptr) setDllDirectory(L"");
}

}  // namespace noctara::win32

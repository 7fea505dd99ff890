#pragma once
// Starting a program or opening an address through the desktop shell of the user logged on at
// this session, so that what starts runs with his rights even when the caller is elevated.
#include <string>

namespace noctara::win32 {

// IShellDispatch2::ShellExecute of the shell that owns the desktop window; false when there is
// no such shell (none runs, or it cannot be asked).
bool DesktopShellExecute(const std::wstring& verb, const std::wstring& file, int show);

}  // namespace noctara::win32

#pragma once
// UTF-8 inside the program, UTF-16 at the Windows calls.
#include <string>

namespace noctara::ui::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);

}  // namespace noctara::ui::win32

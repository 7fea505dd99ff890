#pragma once
// UTF-8 in the logic, UTF-16 at the Windows boundary.
#include <string>

namespace noctara::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::string Utf8(const wchar_t* wide, std::size_t length);

}  // namespace noctara::win32

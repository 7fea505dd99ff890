#pragma once
// Text for a console program's standard output or error: a console gets it as UTF-16, so accents
// show whatever its code page; a pipe or file gets the UTF-8 bytes.
#include <string>

namespace noctara::win32 {

void WriteToStandardOutput(const std::string& utf8);
void WriteToStandardError(const std::string& utf8);

}  // namespace noctara::win32

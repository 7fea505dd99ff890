#pragma once
// The running program's whole command line as Windows hands it over (GetCommandLine), in UTF-8,
// for the programs that split it by their own rules.
#include <string>

namespace noctara::win32 {

std::string ProgramCommandLine();

}  // namespace noctara::win32

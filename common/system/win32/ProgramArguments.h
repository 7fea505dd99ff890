#pragma once
// What a window program cannot get through main(): its arguments in UTF-8, and a way to answer
// on the console it was started from.
#include <string>
#include <vector>

namespace noctara::win32 {

// The command line's arguments after the program's name, also when Windows started the program
// from an unquoted path with blanks.
std::vector<std::string> ProgramArguments();

// To the standard output the program inherited (a pipe or file), or else to the console of the
// process that started it; nowhere when there is neither.
void WriteToParentConsole(const std::string& utf8);

}  // namespace noctara::win32

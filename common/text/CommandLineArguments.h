#pragma once
// A window program's arguments, found in the raw command line Windows hands it. The control
// panel runs an uninstall entry's command as written, so an older entry's unquoted
// "C:\Program Files\...\desinstalar.exe" reaches the program with its path split at the blank;
// the program's own path, known from its module, tells where its name ends.
#include <string>
#include <vector>

namespace noctara {

// The arguments after the program's name. The name is the module path when the line begins with
// it, quoted or not and in any case (also without its ".exe"); otherwise the first token by
// Windows' rule for it. The rest is split as CommandLineToArgvW splits it.
std::vector<std::string> ArgumentsAfterProgram(const std::string& commandLine, const std::string& modulePath);

}  // namespace noctara

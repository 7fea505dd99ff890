#pragma once
// The next logon's command that removes the program folder.
#include <string>

namespace noctara::uninstaller {

// "cmd /c rmdir /s /q "<folder>"", written so that cmd hands rmdir the folder as it is. cmd
// expands %NAME% of every defined variable on its command line, inside quotes too, and has no
// escape for % there; so each % of the folder is followed by an empty pair of quotes: the name cmd
// would look up then begins with quotes, which no variable's name does, cmd leaves it as written,
// and rmdir drops the quotes from its argument. A folder without % is written out plainly.
std::string FolderRemovalCommand(const std::string& folder);

}  // namespace noctara::uninstaller

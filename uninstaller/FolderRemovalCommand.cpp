#include "uninstaller/FolderRemovalCommand.h"

namespace noctara::uninstaller {

std::string FolderRemovalCommand(const std::string& folder) {
  std::string quoted;
  for (const char c : folder) {
    quoted += c;
    if (c == '%') quoted += "\"\"";
  }
  return "cmd /c rmdir /s /q \"" + quoted + "\"";
}

}  // namespace noctara::uninstaller

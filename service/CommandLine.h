#pragma once
// The switches of the service program: a word preceded by "-" or "/", in any letter case.
#include <string>
#include <vector>

namespace noctara {

struct ServiceCommandLine {
  bool install = false;    // INSTALL: register the service and end
  bool uninstall = false;  // UNINSTALL: remove the registration and end
  bool silent = false;     // SILENT: show no message box
};

// The arguments without the program name.
ServiceCommandLine ParseServiceCommandLine(const std::vector<std::string>& arguments);

}  // namespace noctara

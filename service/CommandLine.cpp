#include "service/CommandLine.h"

#include "common/text/Text.h"

namespace noctara {
namespace {

bool HasSwitch(const std::vector<std::string>& arguments, const std::string& name) {
  for (const std::string& argument : arguments) {
    if (argument.size() > 1 && (argument[0] == '-' || argument[0] == '/') && AsciiUpper(argument.substr(1)) == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

ServiceCommandLine ParseServiceCommandLine(const std::vector<std::string>& arguments) {
  ServiceCommandLine line;
  line.install = HasSwitch(arguments, "INSTALL");
  line.uninstall = HasSwitch(arguments, "UNINSTALL");
  line.silent = HasSwitch(arguments, "SILENT");
  return line;
}

}  // namespace noctara

// The window programs' arguments in the raw command lines Windows hands them: the control
// panel's (an older entry's unquoted path with blanks), a prompt's, a management tool's.
#include <gtest/gtest.h>

#include "common/text/CommandLineArguments.h"

namespace noctara {
namespace {

constexpr const char* kUninstaller = "C:\\Program Files\\QLM\\Noctara\\desinstalar.exe";
constexpr const char* kInstaller = "E:\\kit de Noctara\\Instalador.exe";

struct Line {
  const char* commandLine;
  const char* modulePath;
  std::vector<std::string> arguments;
};

TEST(CommandLineArgumentsTest, FindsTheArgumentsAfterTheProgramsName) {
  const Line lines[] = {
      // The control panel running an older entry: the path unquoted, blanks and all.
      {"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe", kUninstaller, {}},
      {"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe /quiet /log=C:\\r.txt", kUninstaller,
       {"/quiet", "/log=C:\\r.txt"}},
      {"c:\\PROGRAM FILES\\qlm\\noctara\\DESINSTALAR.EXE\t/quiet", kUninstaller, {"/quiet"}},
      {"C:\\Program Files\\QLM\\Noctara\\desinstalar /quiet", kUninstaller, {"/quiet"}},
      // The entry as written now, and a prompt's quoted paths.
      {"\"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe\"", kUninstaller, {}},
      {"\"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe\" /quiet", kUninstaller, {"/quiet"}},
      {"\"E:\\kit de Noctara\\Instalador.exe\" /quiet /tipo=aula \"/log=C:\\mis logs\\i.txt\"", kInstaller,
       {"/quiet", "/tipo=aula", "/log=C:\\mis logs\\i.txt"}},
      {"\"Instalador.exe\"/quiet", kInstaller, {"/quiet"}},
      // Started by a short name, or a name unlike the module's: the first token by the usual rule.
      {"Instalador /quiet  /tipo=despacho ", kInstaller, {"/quiet", "/tipo=despacho"}},
      {"E:\\KITDEN~1\\INSTAL~1.EXE /?", kInstaller, {"/?"}},
      // A path that only begins like the module's is not it.
      {"C:\\Program Files\\QLM\\Noctara\\desinstalar.exex /quiet", kUninstaller,
       {"Files\\QLM\\Noctara\\desinstalar.exex", "/quiet"}},
      // Windows' own splitting of what follows.
      {"x.exe a\\\\\\\"b \"c d\"e \\\\\"f g\" h\\i", kInstaller, {"a\\\"b", "c de", "\\f g", "h\\i"}},
      {"x.exe \"\" \"a\\\"b\" c", kInstaller, {"", "a\"b", "c"}},
      {"", kInstaller, {}},
  };
  for (const Line& line : lines) {
    EXPECT_EQ(ArgumentsAfterProgram(line.commandLine, line.modulePath), line.arguments) << line.commandLine;
  }
}

}  // namespace
}  // namespace noctara

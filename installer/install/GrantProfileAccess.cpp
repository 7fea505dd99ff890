#include "installer/install/GrantProfileAccess.h"

namespace noctara::installer {

std::vector<ProgramOutcome> GrantProfileAccess(sys::System& system, const ProgramStyle& style, WindowsVersion version,
                                               const std::string& permissionTool) {
  std::vector<ProgramOutcome> runs;
  const auto keep = [&runs](const ProgramOutcome& run) { runs.push_back(run); };
  if (version == kWindowsXP) {
    keep(RunAndWait(system, style, permissionTool,
                    "-on \"hklm\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg\" -ot reg "
                    "-actn ace -ace \"n:.\\INTERACTIVE;p:full\""));
    keep(RunAndWait(system, style, permissionTool,
                    "-on \"hklm\\system\\currentcontrolset\\control\\session manager\\power\" -ot reg -actn ace -ace "
                    "\"n:.\\INTERACTIVE;p:full\""));
  }
  // Two blanks before the second "-ace": the tool has always been given this line. Users get only
  // what keeping their records takes: full control would let one leave a link among the records,
  // which a removal running as an administrator would then follow.
  keep(RunAndWait(system, style, permissionTool,
                  "-on \"hklm\\software\\qlm\\noctara\\perfil_energetico\\usuarios\" -ot reg -actn ace  -ace "
                  "\"n:.\\INTERACTIVE;p:records\""));
  return runs;
}

}  // namespace noctara::installer

#include "installer/install/GrantProfileAccess.h"

namespace noctara::installer {

ProgramOutcome GrantProfileAccess(sys::System& system, const ProgramStyle& style, WindowsVersion version,
                                  const std::string& permissionTool) {
  ProgramOutcome outcome{true, 0};
  const auto keep = [&outcome](const ProgramOutcome& run) {
    if (outcome.Succeeded()) outcome = run;
  };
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
  return outcome;
}

}  // namespace noctara::installer

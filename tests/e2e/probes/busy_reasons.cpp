// What keeps this PC from being idle, as the service looks at it: one line a reason in the order
// of the looks ("WindowsInstaller", "WindowsUpdate", "KeepAwake", "ExcludedProgram NAME"), then
// "update agent unavailable" when Windows Update's agent could not be asked, then "end".
//   busy_reasons [EXCLUDED_PROGRAMS]   the list as the setting holds it ("copia.exe; render.exe")
#include <cstdio>

#include "common/system/win32/Win32System.h"
#include "service/BusyReasons.h"

namespace {

const char* KindName(noctara::BusyKind kind) {
  switch (kind) {
    case noctara::BusyKind::WindowsInstaller:
      return "WindowsInstaller";
    case noctara::BusyKind::WindowsUpdate:
      return "WindowsUpdate";
    case noctara::BusyKind::KeepAwake:
      return "KeepAwake";
    case noctara::BusyKind::ExcludedProgram:
      return "ExcludedProgram";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: busy_reasons [EXCLUDED_PROGRAMS]\n");
    return 2;
  }
  noctara::win32::Win32System windows;
  const noctara::BusyFindings findings =
      noctara::FindBusyReasons(windows.System(), noctara::ParseExcludedPrograms(argc == 2 ? argv[1] : ""));
  for (const noctara::BusyReason& reason : findings.reasons) {
    std::printf("%s%s%s\n", KindName(reason.kind), reason.program.empty() ? "" : " ", reason.program.c_str());
  }
  if (findings.updateAgentUnavailable) std::printf("update agent unavailable\n");
  std::printf("end\n");
  return 0;
}

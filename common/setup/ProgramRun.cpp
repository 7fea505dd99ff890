#include "common/setup/ProgramRun.h"

#include "common/system/Owned.h"
#include "common/text/Text.h"

namespace noctara {
namespace {

constexpr std::uint32_t kProcessPollMilliseconds = 50;

}  // namespace

ProgramOutcome FirstShortfall(const std::vector<ProgramOutcome>& runs) {
  for (const ProgramOutcome& run : runs) {
    if (!run.Succeeded()) return run;
  }
  return ProgramOutcome{true, 0, ""};
}

ProgramOutcome RunAndWait(sys::System& system, const ProgramStyle& style, const std::string& program,
                          const std::string& parameters) {
  sys::ShellExecuteRequest request;
  // No UI from the shell: a program that cannot start is told about in this program's own way.
  // No zone check: our own programs, copied from a downloaded kit, are started without the
  // shell's security question, which nobody may be there to answer.
  request.mask =
      sys::seemask::kNoCloseProcess | sys::seemask::kNoAsync | sys::seemask::kFlagNoUi | sys::seemask::kNoZoneChecks;
  request.ownerWindow = system.shell.GetActiveWindow();
  request.verb = "open";
  request.file = program;
  request.parameters = parameters;
  request.show = style.showCommand;
  sys::OwnedHandle process(system.processes);
  if (!system.shell.ShellExecuteEx(request, process.Receive())) {
    return ProgramOutcome{false, 0, EndSentence(system.machine.ErrorMessage(system.machine.GetLastError()))};
  }
  ProgramOutcome outcome{true, 0, ""};
  // Without a process handle there is nothing to wait for.
  if (!process) return outcome;
  for (;;) {
    const std::uint32_t result = system.processes.WaitForSingleObject(process.get(), kProcessPollMilliseconds);
    if (result != sys::wait::kTimeout) break;  // ended, or the handle can no longer be waited on
    system.shell.ProcessMessages();
  }
  if (!system.processes.GetExitCodeProcess(process.get(), &outcome.exitCode)) outcome.exitCode = sys::kStillActive;
  return outcome;
}

}  // namespace noctara

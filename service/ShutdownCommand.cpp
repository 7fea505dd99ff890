// The shutdown order and its abort: the configured command started as a process of this account,
// its end awaited for a bounded time and its exit code read, and what a failure means in words.
#include <cstdint>

#include "common/events/EventTexts.h"
#include "common/system/Owned.h"
#include "common/windows/SystemError.h"
#include "service/IdleShutdownService.h"
#include "service/ShutdownProgram.h"

namespace noctara {
namespace {

// shutdown.exe hands the order to Windows and ends at once; a command that takes longer than this
// would hold the monitor loop.
constexpr std::uint32_t kCommandWaitMilliseconds = 10000;
// Its exit codes that are no failure: a shutdown is already scheduled (ERROR_SHUTDOWN_IS_SCHEDULED),
// and, for an abort, there is no shutdown to abort (ERROR_NO_SHUTDOWN_IN_PROGRESS).
constexpr std::uint32_t kShutdownIsScheduled = 1190;
constexpr std::uint32_t kNoShutdownInProgress = 1116;

// The start's failure values, as the event names them (the system's error codes for a program that
// cannot start share these numbers).
EventPart StartErrorText(std::intptr_t result) {
  switch (result) {
    case 0:
    case 8:
      return EventPart::ShellOutOfResources;
    case 2:
      return EventPart::ShellFileNotFound;
    case 3:
      return EventPart::ShellPathNotFound;
    case 5:
      return EventPart::ShellAccessDenied;
    case 11:
      return EventPart::ShellBadExecutable;
    case 26:
      return EventPart::ShellSharingViolation;
    case 27:
    case 31:
      return EventPart::ShellBadAssociation;
    case 28:
    case 29:
    case 30:
      return EventPart::ShellDdeError;
    default:
      return EventPart::ShellUnknown;
  }
}

// The command as an event can show it: control characters as question marks.
std::string Printable(std::string text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

CommandOutcome IdleShutdownService::IssueShutdownCommand() {
  return RunShutdownCommand("-s -f -t " + std::to_string(settings_.NoticeSeconds), kShutdownIsScheduled);
}

CommandOutcome IdleShutdownService::AbortShutdownCommand() { return RunShutdownCommand("-a", kNoShutdownInProgress); }

CommandOutcome IdleShutdownService::RunShutdownCommand(const std::string& arguments, std::uint32_t refusalCode) {
  WriteEventLog(TextOf(EventText::Command, {Printable(settings_.ShutdownCommand), arguments}), kEventInformation);
  const auto error = [](const std::string& what) { return TextOf(EventText::Error, {what}); };
  std::optional<std::string> program;
  try {
    program = ShutdownProgramPath(system_, settings_.ShutdownCommand);
  } catch (const SystemError& failure) {
    WriteEventLog(error(failure.what()), kEventError);
    return CommandOutcome::Failed;
  }
  if (!program) {
    WriteEventLog(error(TextOf(EventText::CommandRefused, {Printable(settings_.ShutdownCommand)})), kEventError);
    return CommandOutcome::Failed;
  }
  sys::StartupOptions startup;
  startup.useShowWindow = true;
  startup.showWindow = sys::show::kMinimize;
  sys::CreatedProcess created;
  if (!system_.sessions.CreateProcess(*program, "\"" + *program + "\" " + arguments, 0, startup, &created)) {
    WriteEventLog(error(TextOf(StartErrorText(system_.machine.GetLastError()))), kEventError);
    return CommandOutcome::Failed;
  }
  sys::Processes& processes = system_.processes;
  const sys::OwnedHandle process(processes, created.process);
  {
    const sys::OwnedHandle thread(processes, created.thread);  // not needed: closed at once
  }
  const std::uint32_t waited = processes.WaitForSingleObject(process.get(), kCommandWaitMilliseconds);
  std::uint32_t exitCode = sys::kStillActive;
  if (waited == sys::wait::kObject0 && !processes.GetExitCodeProcess(process.get(), &exitCode)) {
    exitCode = sys::kStillActive;
  }
  if (exitCode == 0) return CommandOutcome::Done;
  if (waited != sys::wait::kObject0 || exitCode == sys::kStillActive) return CommandOutcome::NotEnded;
  if (exitCode == refusalCode) return CommandOutcome::Refused;
  WriteEventLog(error(TextOf(EventText::CommandExitCode, {std::to_string(exitCode)})), kEventError);
  return CommandOutcome::Failed;
}

}  // namespace noctara

// The shutdown order and its abort: the configured command started as a process of this account,
// its end awaited for a bounded time and its exit code read, and what a failure means in words.
#include <algorithm>
#include <cstdint>

#include "common/SystemError.h"
#include "service/NoctaraQLM.h"
#include "service/ServiceTexts.h"
#include "service/ShutdownProgram.h"

namespace noctara {
namespace {

constexpr std::int32_t kMaxDelayMinutes = 120;
// shutdown.exe hands the order to Windows and ends at once; a command that takes longer than this
// holds the monitor loop and is taken as failed.
constexpr std::uint32_t kCommandWaitMilliseconds = 10000;

// The start's failure values, as the event names them (the system's error codes for a program that
// cannot start share these numbers).
ServiceText StartErrorText(std::intptr_t result) {
  switch (result) {
    case 0:
    case 8:
      return ServiceText::ShellOutOfResources;
    case 2:
      return ServiceText::ShellFileNotFound;
    case 3:
      return ServiceText::ShellPathNotFound;
    case 5:
      return ServiceText::ShellAccessDenied;
    case 11:
      return ServiceText::ShellBadExecutable;
    case 26:
      return ServiceText::ShellSharingViolation;
    case 27:
    case 31:
      return ServiceText::ShellBadAssociation;
    case 28:
    case 29:
    case 30:
      return ServiceText::ShellDdeError;
    default:
      return ServiceText::ShellUnknown;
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

bool TNoctaraQLM::IssueShutdownCommand() {
  return RunShutdownCommand("-s -f -t " + std::to_string(ShutdownDelaySeconds()));
}

bool TNoctaraQLM::AbortShutdownCommand() { return RunShutdownCommand("-a"); }

std::int32_t TNoctaraQLM::ShutdownDelaySeconds() const {
  const std::int32_t minutes = std::min(settings_.ShutdownDelayMinutes, kMaxDelayMinutes);
  // The product wraps like the signed 32-bit number it is.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes) * 60u);
}

bool TNoctaraQLM::RunShutdownCommand(const std::string& arguments) {
  WriteEventLog(TextOf(ServiceText::CommandPrefix) + Printable(settings_.ShutdownCommand) + " " + arguments,
                kEventInformation);
  const std::string error = TextOf(ServiceText::ErrorPrefix);
  std::optional<std::string> program;
  try {
    program = ShutdownProgramPath(system_, settings_.ShutdownCommand);
  } catch (const SystemError& failure) {
    WriteEventLog(error + failure.what(), kEventError);
    return false;
  }
  if (!program) {
    WriteEventLog(error + TextOf(ServiceText::CommandRefusedPrefix) + Printable(settings_.ShutdownCommand) +
                      TextOf(ServiceText::CommandRefusedSuffix),
                  kEventError);
    return false;
  }
  sys::StartupOptions startup;
  startup.useShowWindow = true;
  startup.showWindow = sys::show::kMinimize;
  sys::CreatedProcess created;
  if (!system_.sessions.CreateProcess(*program, "\"" + *program + "\" " + arguments, 0, startup, &created)) {
    WriteEventLog(error + TextOf(StartErrorText(system_.machine.GetLastError())), kEventError);
    return false;
  }
  sys::Processes& processes = system_.processes;
  processes.CloseHandle(created.thread);
  const std::uint32_t waited = processes.WaitForSingleObject(created.process, kCommandWaitMilliseconds);
  std::uint32_t exitCode = sys::kStillActive;
  if (waited == sys::wait::kObject0 && !processes.GetExitCodeProcess(created.process, &exitCode)) {
    exitCode = sys::kStillActive;
  }
  processes.CloseHandle(created.process);
  if (exitCode == 0) return true;
  if (waited != sys::wait::kObject0 || exitCode == sys::kStillActive) {
    WriteEventLog(error + TextOf(ServiceText::CommandNotEnded), kEventError);
  } else {
    WriteEventLog(error + TextOf(ServiceText::CommandExitCodePrefix) + std::to_string(exitCode) + ".", kEventError);
  }
  return false;
}

}  // namespace noctara

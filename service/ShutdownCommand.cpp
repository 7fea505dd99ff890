// The shutdown order: the configured command started through the shell, and what its failure
// means in words.
#include <cstdint>

#include "service/NoctaraQLM.h"
#include "service/ServiceTexts.h"

namespace noctara {
namespace {

constexpr std::int32_t kMaxDelayMinutes = 120;

// ShellExecute's failure values, as the event names them.
ServiceText ShellErrorText(std::intptr_t result) {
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

}  // namespace

bool TNoctaraQLM::IssueShutdownCommand() {
  if (ShutdownDelayMinutes > kMaxDelayMinutes) ShutdownDelayMinutes = kMaxDelayMinutes;
  // The product wraps like the signed 32-bit number it is.
  const auto delaySeconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(ShutdownDelayMinutes) * 60u);
  const std::string arguments = "-s -f -t " + std::to_string(delaySeconds);
  WriteEventLog(TextOf(ServiceText::CommandPrefix) + ShutdownCommand + " " + arguments, kEventInformation);
  const std::intptr_t result =
      system_.shell.ShellExecute(sys::kNoHandle, "open", ShutdownCommand, arguments, "", sys::show::kMinimize);
  if (result > 32) return true;
  WriteEventLog(std::string(TextOf(ServiceText::ErrorPrefix)) + TextOf(ShellErrorText(result)), kEventError);
  return false;
}

}  // namespace noctara

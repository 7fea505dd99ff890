#pragma once
// What the service and the program in each session (avisoqlm.exe) say to each other over the
// service's pipe, one short text a message. The program reports its session's time without input
// once a second and the user's answers; the service asks it to warn, and to close the warning.
#include <cstdint>
#include <optional>
#include <string>

namespace noctara {

// The pipe the service makes as its first instance.
inline constexpr const char* kSessionPipeName = "NoctaraQLM.Aviso";

// From a session's program.
struct SessionReport {
  enum class Kind { Idle, Postpone, ActNow };
  Kind kind = Kind::Idle;
  std::uint64_t idleMilliseconds = 0;  // of an Idle report
};
std::string IdleMessage(std::uint64_t idleMilliseconds);
std::string PostponeMessage();
std::string ActNowMessage();
// Nothing for a message that is none of these.
std::optional<SessionReport> ParseSessionReport(const std::string& message);

// From the service.
struct WarningRequest {
  bool show = true;  // false: close the warning
  std::int32_t idleMinutes = 0;
  std::int32_t secondsLeft = 0;
  bool hibernate = true;  // else switch off
};
std::string WarningMessage(const WarningRequest& request);
std::optional<WarningRequest> ParseWarningMessage(const std::string& message);

}  // namespace noctara

/*
 * Builds and parses the texts sent over the session pipe: a session's idle, postpone and act-now
 * reports, and the service's warn and close requests. Each parser accepts exactly the shape its
 * builder writes and gives nothing for anything else. Numbers are bounded so that a parsed value
 * stays within the range its field can hold.
 */
#include "common/sessions/SessionMessages.h"

namespace noctara {
namespace {

// The trailing blank separates each prefix from the number that follows it.
constexpr const char* kIdle = "inactivo ";
constexpr const char* kPostpone = "posponer";
constexpr const char* kActNow = "ahora";
constexpr const char* kWarn = "avisar ";
constexpr const char* kClose = "cerrar";
constexpr const char* kHibernate = "hibernar";
constexpr const char* kSwitchOff = "apagar";
// A day without input is more than any setting asks for; a longer report is no report of ours.
constexpr std::uint64_t kLongestIdle = 24ULL * 60 * 60 * 1000;

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Decimal digits only, within limit.
std::optional<std::uint64_t> Number(const std::string& text, std::uint64_t limit) {
  // At most ten digits, so value is at most 9,999,999,999 and cannot overflow 64 bits in the loop.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // For example "86400001" as an idle time is rejected.
  if (value > limit) return std::nullopt;
  return value;
}

}  // namespace

std::string IdleMessage(std::uint64_t idleMilliseconds) { return kIdle + std::to_string(idleMilliseconds); }
std::string PostponeMessage() { return kPostpone; }
std::string ActNowMessage() { return kActNow; }

std::optional<SessionReport> ParseSessionReport(const std::string& message) {
  // Exact match only, so "posponer " with a trailing blank is not accepted.
  if (message == kPostpone) return SessionReport{SessionReport::Kind::Postpone, 0};
  if (message == kActNow) return SessionReport{SessionReport::Kind::ActNow, 0};
  if (!StartsWith(message, kIdle)) return std::nullopt;
  // "inactivo 1500" gives 1500, while "inactivo " alone (empty digits) or "inactivo +5" gives
  // nothing.
  const auto idle = Number(message.substr(std::string(kIdle).size()), kLongestIdle);
  if (!idle) return std::nullopt;
  return SessionReport{SessionReport::Kind::Idle, *idle};
}

std::string WarningMessage(const WarningRequest& request) {
  if (!request.show) return kClose;
  // For example minutes 30, seconds 60 and hibernate give "avisar 30 60 hibernar".
  return kWarn + std::to_string(request.idleMinutes) + " " + std::to_string(request.secondsLeft) + " " +
         (request.hibernate ? kHibernate : kSwitchOff);
}

std::optional<WarningRequest> ParseWarningMessage(const std::string& message) {
  // A close request carries no numbers; its other fields take their defaults.
  if (message == kClose) return WarningRequest{false, 0, 0, true};
  if (!StartsWith(message, kWarn)) return std::nullopt;
  const std::string rest = message.substr(std::string(kWarn).size());
  const std::size_t first = rest.find(' ');
  // The second blank is searched only after the first; if either is missing the message is
  // refused.
  const std::size_t second = first == std::string::npos ? first : rest.find(' ', first + 1);
  if (second == std::string::npos) return std::nullopt;
  // The 100000 limit keeps both numbers within int32 for the casts below.
  const auto minutes = Number(rest.substr(0, first), 100000);
  const auto seconds = Number(rest.substr(first + 1, second - first - 1), 100000);
  // Everything after the second blank must be exactly one of the two words, so any extra text is
  // refused.
  const std::string action = rest.substr(second + 1);
  if (!minutes || !seconds || (action != kHibernate && action != kSwitchOff)) return std::nullopt;
  return WarningRequest{true, static_cast<std::int32_t>(*minutes), static_cast<std::int32_t>(*seconds),
                        action == kHibernate};
}

}  // namespace noctara

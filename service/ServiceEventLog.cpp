#include "service/ServiceEventLog.h"

#include "common/settings/RegistrySchema.h"

namespace noctara {
namespace {

// ReportEvent refuses an insertion string of more than 31,839 characters, and the event is lost:
// a setting of a megabyte is said cut short. A UTF-8 byte is never less than a UTF-16 unit.
constexpr std::size_t kLongestEventBytes = 31000;
constexpr const char* kCut = "…";

std::string Bounded(const std::string& text) {
  if (text.size() <= kLongestEventBytes) return text;
  std::size_t end = kLongestEventBytes;
  // Not inside a character: back to the first byte of one.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + kCut;
}

}  // namespace

void ServiceEventLog::Write(const std::string& text, EventType type) {
  const sys::Handle source = system_.eventLog.RegisterEventSource(schema::kServiceName);
  if (source == sys::kNoHandle) return;
  system_.eventLog.ReportEvent(source, type, 0, 1, {Bounded(text)});
  system_.eventLog.DeregisterEventSource(source);
}

}  // namespace noctara

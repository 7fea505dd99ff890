#include "tests/fake/FakeEventLog.h"

namespace noctara::fake {

std::vector<std::string> FakeEventLog::Texts() const {
  std::vector<std::string> texts;
  for (const Event& event : events) texts.push_back(event.strings.empty() ? "" : event.strings.front());
  return texts;
}

std::vector<std::string> FakeEventLog::Texts(std::uint16_t type) const {
  std::vector<std::string> texts;
  for (const Event& event : events) {
    if (event.type == type) texts.push_back(event.strings.empty() ? "" : event.strings.front());
  }
  return texts;
}

sys::Handle FakeEventLog::RegisterEventSource(const std::string& source) {
  if (registrationFails) return sys::kNoHandle;
  const sys::Handle handle = kernel_.Open(HandleKind::EventSource);
  sources_.emplace_back(handle, source);
  return handle;
}

bool FakeEventLog::ReportEvent(sys::Handle source, std::uint16_t type, std::uint16_t category, std::uint32_t eventId,
                               const std::vector<std::string>& strings) {
  for (const auto& [handle, name] : sources_) {
    if (handle == source && kernel_.IsOpen(handle, HandleKind::EventSource)) {
      events.push_back(Event{name, type, category, eventId, strings});
      return true;
    }
  }
  return false;
}

bool FakeEventLog::DeregisterEventSource(sys::Handle source) {
  for (auto it = sources_.begin(); it != sources_.end(); ++it) {
    if (it->first == source) {
      sources_.erase(it);
      break;
    }
  }
  return kernel_.Close(source, HandleKind::EventSource);
}

}  // namespace noctara::fake

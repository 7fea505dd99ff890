#pragma once
// An event log that keeps every event reported, with its source.
#include <string>
#include <vector>

#include "common/system/EventLog.h"
#include "tests/fake/FakeKernel.h"

namespace noctara::fake {

class FakeEventLog : public sys::EventLog {
 public:
  explicit FakeEventLog(FakeKernel& kernel) : kernel_(kernel) {}

  struct Event {
    std::string source;
    std::uint16_t type;
    std::uint16_t category;
    std::uint32_t eventId;
    std::vector<std::string> strings;
  };
  std::vector<Event> events;
  bool registrationFails = false;

  // The single text of each event, in order; and the events of one type.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(std::uint16_t type) const;

  sys::Handle RegisterEventSource(const std::string& source) override;
  bool ReportEvent(sys::Handle source, std::uint16_t type, std::uint16_t category, std::uint32_t eventId,
                   const std::vector<std::string>& strings) override;
  bool DeregisterEventSource(sys::Handle source) override;

 private:
  FakeKernel& kernel_;
  std::vector<std::pair<sys::Handle, std::string>> sources_;
};

}  // namespace noctara::fake

#pragma once
// The Windows event log, as a source that reports events.
#include <cstdint>
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

namespace eventtype {
constexpr std::uint16_t kError = 1;
constexpr std::uint16_t kWarning = 2;
constexpr std::uint16_t kInformation = 4;
}  // namespace eventtype

class EventLog {
 public:
  virtual ~EventLog() = default;
  // RegisterEventSource on the local machine; kNoHandle when it fails.
  virtual Handle RegisterEventSource(const std::string& source) = 0;
  // ReportEvent with no user SID and no raw data.
  virtual bool ReportEvent(Handle source, std::uint16_t type, std::uint16_t category, std::uint32_t eventId,
                           const std::vector<std::string>& strings) = 0;
  virtual bool DeregisterEventSource(Handle source) = 0;
};

}  // namespace noctara::sys

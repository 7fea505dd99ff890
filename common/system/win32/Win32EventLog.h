#pragma once
#include "common/system/EventLog.h"

namespace noctara::win32 {

class Win32EventLog : public sys::EventLog {
 public:
  sys::Handle RegisterEventSource(const std::string& source) override;
  bool ReportEvent(sys::Handle source, std::uint16_t type, std::uint16_t category, std::uint32_t eventId,
                   const std::vector<std::string>& strings) override;
  bool DeregisterEventSource(sys::Handle source) override;
};

}  // namespace noctara::win32

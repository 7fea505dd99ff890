#pragma once
// The service's one way of saying anything: an entry in the Application log.
#include <cstdint>
#include <string>

#include "common/system/System.h"

namespace noctara {

enum EventType : std::uint16_t { kEventError = 1, kEventWarning = 2, kEventInformation = 4 };

class ServiceEventLog {
 public:
  explicit ServiceEventLog(sys::System& system) : system_(system) {}
  // One event: source "NoctaraQLM", id 1, category 0, the text as its one insertion string. The
  // source is registered around every single event: nothing stays open between events.
  void Write(const std::string& text, EventType type);

 private:
  sys::System& system_;
};

}  // namespace noctara

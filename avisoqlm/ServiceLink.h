#pragma once
// The session program's end of the service's pipe: talks only to a pipe the system account made,
// so that no user can pose as the service; reconnects when the service starts again.
#include <cstdint>
#include <string>
#include <vector>

#include "common/sessions/SessionMessages.h"
#include "common/system/Owned.h"
#include "common/system/System.h"

namespace noctara::aviso {

struct Exchange {
  bool connected = false;  // to the service, after this round
  bool lost = false;       // the service's end broke in this round (it stopped)
  std::vector<WarningRequest> requests;
};

class ServiceLink {
 public:
  explicit ServiceLink(sys::System& system) : system_(system), pipe_(system.pipes) {}
  ServiceLink(const ServiceLink&) = delete;
  ServiceLink& operator=(const ServiceLink&) = delete;

  // Once a second: connected first if need be, the session's time without input told, and the
  // service's requests read.
  Exchange Report(std::uint64_t idleMilliseconds);
  // A user's answer; lost when the service is away.
  void Send(const std::string& message);

 private:
  bool Connect();
  void Drop();

  sys::System& system_;
  sys::OwnedPipe pipe_;
};

}  // namespace noctara::aviso

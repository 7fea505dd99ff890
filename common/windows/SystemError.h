#pragma once
// The one error the logic raises: a refused registry write, an unreadable system folder. It
// carries the system's message text; window programs show it, the service logs it.
#include <stdexcept>
#include <string>

namespace noctara {

class SystemError : public std::runtime_error {
 public:
  explicit SystemError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace noctara

#pragma once
// Handles of the system interfaces that close themselves on every way out: a process, thread,
// token, mutex or snapshot handle (OwnedHandle), an open registry key (OwnedKey), a handle of the
// service control manager (OwnedService) and an end of a named pipe (OwnedPipe). The closing call's answer is not looked at: nothing
// can be done about a handle that does not close.
#include <utility>

#include "common/system/Pipes.h"
#include "common/system/Processes.h"
#include "common/system/Registry.h"
#include "common/system/Services.h"
#include "common/system/Types.h"

namespace noctara::sys {

template <typename Port, auto Close>
class Owned {
 public:
  explicit Owned(Port& port, Handle handle = kNoHandle) : port_(&port), handle_(handle) {}
  Owned(Owned&& other) noexcept : port_(other.port_), handle_(std::exchange(other.handle_, kNoHandle)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Close_();
      port_ = other.port_;
      handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Close_(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != kNoHandle; }
  // Where a call that opens something puts its handle; the one held before is closed first.
  Handle* Receive() {
    Close_();
    return &handle_;
  }
  // Closed now rather than when it goes.
  void Reset() { Close_(); }

 private:
  void Close_() {
    if (handle_ != kNoHandle) (port_->*Close)(handle_);
    handle_ = kNoHandle;
  }

  Port* port_;
  Handle handle_;
};

using OwnedHandle = Owned<Processes, &Processes::CloseHandle>;
using OwnedKey = Owned<Registry, &Registry::CloseKey>;
using OwnedService = Owned<Services, &Services::CloseServiceHandle>;
using OwnedPipe = Owned<Pipes, &Pipes::ClosePipe>;

}  // namespace noctara::sys

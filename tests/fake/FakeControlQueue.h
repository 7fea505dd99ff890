#pragma once
// The service thread's queue over the fake clock: a wait for a control code sleeps on the clock
// for the whole time asked (a test posts codes from the clock's onSleep hook), so a day of the
// service runs in milliseconds. The states the service reports are kept. Header only: it is the
// service's queue, and only the service's tests use it.
#include <optional>
#include <vector>

#include "tests/fake/FakeClock.h"
#include "service/ServiceControlQueue.h"

namespace noctara::fake {

class FakeControlQueue : public ServiceControlQueue {
 public:
  explicit FakeControlQueue(FakeClock& clock) : clock_(clock) {
    SetStateReport([this](std::uint32_t state) { states.push_back(state); });
  }

  std::vector<std::uint32_t> states;

  // A code that arrives that long into the next wait that lasts longer: the wait ends there, as
  // the real queue's does when a code is posted.
  void PostDuringNextWait(std::uint32_t milliseconds, std::uint32_t control) { arriving_ = {milliseconds, control}; }

 protected:
  void WaitForPost(std::unique_lock<std::mutex>& lock, std::uint32_t milliseconds) override {
    lock.unlock();
    if (arriving_ && arriving_->after < milliseconds) {
      const Arrival arrival = *arriving_;
      arriving_.reset();
      clock_.Sleep(arrival.after);
      Post(arrival.control);
    } else {
      clock_.Sleep(milliseconds);
    }
    lock.lock();
  }

 private:
  struct Arrival {
    std::uint32_t after;
    std::uint32_t control;
  };
  FakeClock& clock_;
  std::optional<Arrival> arriving_;
};

}  // namespace noctara::fake

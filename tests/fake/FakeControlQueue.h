#pragma once
// The service thread's queue over the fake clock: a wait for a control code sleeps on the clock
// for the whole time asked (a test posts codes from the clock's onSleep hook), so a day of the
// service runs in milliseconds. The states the service reports are kept. Header only: it is the
// service's queue, and only the service's tests use it.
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

 protected:
  void WaitForPost(std::unique_lock<std::mutex>& lock, std::uint32_t milliseconds) override {
    lock.unlock();
    clock_.Sleep(milliseconds);
    lock.lock();
  }

 private:
  FakeClock& clock_;
};

}  // namespace noctara::fake

#pragma once
// The link between the SCM and the service thread. The control handler, on the dispatcher's
// thread, posts every control code here; the service thread takes them at the end of each pass,
// waiting on the queue instead of sleeping so that a stop is seen at once, and reports back the
// state it has reached.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace noctara {

class ServiceControlQueue {
 public:
  ServiceControlQueue() = default;
  virtual ~ServiceControlQueue() = default;
  ServiceControlQueue(const ServiceControlQueue&) = delete;
  ServiceControlQueue& operator=(const ServiceControlQueue&) = delete;

  // Any thread: queues a code and wakes the service thread if it waits.
  void Post(std::uint32_t control);
  // Service thread: the oldest code, waiting at most milliseconds for one (0: no wait).
  std::optional<std::uint32_t> Take(std::uint32_t milliseconds);

  // Service thread: where the states it reaches go (the host's status report); unset, nowhere.
  void SetStateReport(std::function<void(std::uint32_t state)> report) { stateReport_ = std::move(report); }
  void ReportState(std::uint32_t state);

 protected:
  // Returns once a code is queued or the time is up; the lock is held on entry and on return.
  virtual void WaitForPost(std::unique_lock<std::mutex>& lock, std::uint32_t milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::uint32_t> codes_;
  std::function<void(std::uint32_t)> stateReport_;
};

}  // namespace noctara

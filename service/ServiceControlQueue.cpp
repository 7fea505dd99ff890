#include "service/ServiceControlQueue.h"

#include <chrono>

namespace noctara {

void ServiceControlQueue::Post(std::uint32_t control) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    codes_.push_back(control);
  }
  posted_.notify_one();
}

std::optional<std::uint32_t> ServiceControlQueue::Take(std::uint32_t milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (codes_.empty() && milliseconds > 0) WaitForPost(lock, milliseconds);
  if (codes_.empty()) return std::nullopt;
  const std::uint32_t control = codes_.front();
  codes_.pop_front();
  return control;
}

void ServiceControlQueue::ReportState(std::uint32_t state) {
  if (stateReport_) stateReport_(state);
}

void ServiceControlQueue::WaitForPost(std::unique_lock<std::mutex>& lock, std::uint32_t milliseconds) {
  posted_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !codes_.empty(); });
}

}  // namespace noctara

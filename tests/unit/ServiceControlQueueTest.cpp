#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "service/ServiceControlQueue.h"

namespace noctara {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The real queue, watched: how often it waits, and a signal when it first does.
class WatchedQueue : public ServiceControlQueue {
 public:
  int waits = 0;
  std::promise<void> waiting;

 protected:
  void WaitForPost(std::unique_lock<std::mutex>& lock, std::uint32_t wait) override {
    if (++waits == 1) waiting.set_value();
    ServiceControlQueue::WaitForPost(lock, wait);
  }
};

TEST(ServiceControlQueueTest, CodesComeOutInTheOrderPostedWithoutWaiting) {
  WatchedQueue queue;
  queue.Post(2);
  queue.Post(3);
  EXPECT_EQ(queue.Take(5000), 2u);
  EXPECT_EQ(queue.Take(5000), 3u);
  EXPECT_EQ(queue.Take(0), std::nullopt);
  EXPECT_EQ(queue.waits, 0) << "a code already queued is taken without a wait";
}

TEST(ServiceControlQueueTest, AWaitLastsItsTimeUnlessACodeArrives) {
  ServiceControlQueue queue;
  const auto begun = Clock::now();
  EXPECT_EQ(queue.Take(200), std::nullopt);
  EXPECT_GE(Clock::now() - begun, milliseconds(190));
}

TEST(ServiceControlQueueTest, ACodePostedDuringAWaitEndsIt) {
  WatchedQueue queue;
  std::future<void> waiting = queue.waiting.get_future();
  std::thread handler([&queue, &waiting] {
    waiting.wait();
    queue.Post(1);
  });
  // The code is posted once the queue waits; a wait of ten minutes that lasted even one was not
  // ended by it. The margin is no measure of speed.
  const auto begun = Clock::now();
  EXPECT_EQ(queue.Take(600000), 1u);
  EXPECT_LT(Clock::now() - begun, std::chrono::minutes(1));
  handler.join();
  EXPECT_EQ(queue.waits, 1);
}

}  // namespace
}  // namespace noctara

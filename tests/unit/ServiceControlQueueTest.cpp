#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "service/ServiceControlQueue.h"

namespace noctara {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(ServiceControlQueueTest, CodesComeOutInTheOrderPostedWithoutWaiting) {
  ServiceControlQueue queue;
  queue.Post(2);
  queue.Post(3);
  const auto begun = Clock::now();
  EXPECT_EQ(queue.Take(5000), 2u);
  EXPECT_EQ(queue.Take(5000), 3u);
  EXPECT_EQ(queue.Take(0), std::nullopt);
  EXPECT_LT(Clock::now() - begun, milliseconds(100));
}

TEST(ServiceControlQueueTest, AWaitLastsItsTimeUnlessACodeArrives) {
  ServiceControlQueue queue;
  auto begun = Clock::now();
  EXPECT_EQ(queue.Take(200), std::nullopt);
  EXPECT_GE(Clock::now() - begun, milliseconds(190));

  std::thread handler([&queue] {
    std::this_thread::sleep_for(milliseconds(50));
    queue.Post(1);
  });
  begun = Clock::now();
  EXPECT_EQ(queue.Take(5000), 1u);
  EXPECT_LT(Clock::now() - begun, milliseconds(1000));
  handler.join();
}

}  // namespace
}  // namespace noctara

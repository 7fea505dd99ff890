/*
 * Checks that LocalMilliseconds counts a local date and time in milliseconds from 1970-01-01
 * 00:00:00.000, negative before it, and that LocalTimeFromMilliseconds turns each count back into
 * the same seven fields.
 */
#include <gtest/gtest.h>

#include "common/settings/LocalMilliseconds.h"

namespace noctara {
namespace {

TEST(LocalMillisecondsTest, CountsFromTheEpochAndBack) {
  struct Case {
    sys::LocalTime time;
    std::int64_t milliseconds;
  };
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0, 0}, 0},
      {{1969, 12, 31, 23, 59, 59, 999}, -1},
      {{2000, 2, 29, 12, 0, 0, 0}, 951825600000},
      {{2010, 1, 26, 0, 0, 0, 0}, 1264464000000},
      {{2026, 12, 31, 23, 59, 59, 500}, 1798761599500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalMilliseconds(c.time), c.milliseconds) << c.milliseconds;
    // The -1 case shows the reverse conversion rounds down across the epoch, landing on 1969-12-31
    // 23:59:59.999 rather than on a 1970 time.
    const sys::LocalTime back = LocalTimeFromMilliseconds(c.milliseconds);
    EXPECT_EQ(std::vector<int>({back.year, back.month, back.day, back.hour, back.minute, back.second,
                                back.millisecond}),
              std::vector<int>({c.time.year, c.time.month, c.time.day, c.time.hour, c.time.minute, c.time.second,
                                c.time.millisecond}))
        << c.milliseconds;
  }
}

}  // namespace
}  // namespace noctara

#include <gtest/gtest.h>

#include "common/settings/ExcludedHours.h"

namespace noctara {
namespace {

TEST(ExcludedHoursTest, InsideFromTheFirstMinuteUpToTheLast) {
  struct Case {
    const char* text;
    int hour, minute;
    bool inside;
  };
  const Case cases[] = {
      {"07:45-15:00", 7, 44, false}, {"07:45-15:00", 7, 45, true},  {"07:45-15:00", 14, 59, true},
      {"07:45-15:00", 15, 0, false}, {"22:00-06:30", 23, 59, true}, {"22:00-06:30", 0, 0, true},
      {"22:00-06:30", 6, 29, true},  {"22:00-06:30", 6, 30, false}, {"22:00-06:30", 21, 59, false},
      {"02:00-04:00,13:00-14:00", 3, 0, true}, {"02:00-04:00,13:00-14:00", 13, 30, true},
      {"02:00-04:00,13:00-14:00", 12, 0, false}, {"", 12, 0, false},
  };
  for (const Case& c : cases) {
    const auto hours = ExcludedHours::Parse(c.text);
    ASSERT_TRUE(hours) << c.text;
    EXPECT_EQ(hours->Contains(c.hour, c.minute), c.inside) << c.text << " at " << c.hour << ":" << c.minute;
  }
}

TEST(ExcludedHoursTest, AMalformedTextGivesNothingAndBlanksExcludeNothing) {
  for (const char* text : {"07:45-07:45", "07:45", "07:45-15:60", "24:00-01:00", "07:45-15:00,", "ayer"}) {
    EXPECT_FALSE(ExcludedHours::Parse(text)) << text;
  }
  const auto blank = ExcludedHours::Parse("   ");
  ASSERT_TRUE(blank);
  EXPECT_FALSE(blank->Contains(12, 0));
}

}  // namespace
}  // namespace noctara

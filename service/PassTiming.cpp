#include "service/PassTiming.h"

namespace noctara {
namespace {

constexpr std::int64_t kPassMilliseconds = 1000;
constexpr std::int64_t kDayMilliseconds = 86400000;

}  // namespace

std::uint32_t RestOfSecond(std::int64_t takenMilliseconds) {
  if (takenMilliseconds < 0) return 0;
  const std::int64_t withinDay = takenMilliseconds % kDayMilliseconds;
  return withinDay < kPassMilliseconds ? static_cast<std::uint32_t>(kPassMilliseconds - withinDay) : 0;
}

}  // namespace noctara

/*
 * Parses comma-separated time ranges into minute-of-day pairs and answers whether a given time
 * falls in any of them. Parse rejects the whole text at the first bad item. Contains treats a
 * range that ends earlier than it begins as crossing midnight.
 */
#include "common/settings/ExcludedHours.h"

#include <cctype>

#include "common/text/Text.h"

namespace noctara {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

bool AllDigits(const std::string& text) {
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  // An empty part is not a number.
  return !text.empty();
}

// "7:45" or "07:45": the minutes after midnight, or -1.
int MinuteOfDay(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return -1;
  const std::string hours = text.substr(0, colon);
  const std::string minutes = text.substr(colon + 1);
  // "7:45" passes; "7:5" (minutes need two digits) and "123:00" do not. stoi only sees one or two
  // digits, so it cannot throw here.
  if (hours.size() > 2 || minutes.size() != 2 || !AllDigits(hours) || !AllDigits(minutes)) return -1;
  const int hour = std::stoi(hours);
  const int minute = std::stoi(minutes);
  // "24:00" or "10:60" gives -1.
  return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

}  // namespace

std::optional<ExcludedHours> ExcludedHours::Parse(const std::string& text) {
  ExcludedHours hours;
  // Blank text gives an object with no ranges, which contains nothing.
  if (Trimmed(text).empty()) return hours;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = text.find(',', begin);
    // Each item runs up to the next comma; a trailing comma leaves an empty item with no dash,
    // which refuses the text.
    const std::string item = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    const auto dash = item.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const int from = MinuteOfDay(Trimmed(item.substr(0, dash)));
    const int to = MinuteOfDay(Trimmed(item.substr(dash + 1)));
    // A range that ends where it begins says neither "nothing" nor "all day" clearly: refused.
    if (from < 0 || to < 0 || from == to) return std::nullopt;
    hours.ranges_.push_back({from, to});
    if (comma == std::string::npos) return hours;
    begin = comma + 1;
  }
}

bool ExcludedHours::Contains(int hour, int minute) const {
  // Hour 24, minute 0 wraps to minute 0.
  const int now = (hour * 60 + minute) % kMinutesPerDay;
  for (const Range& range : ranges_) {
    const bool inside =
        range.from < range.to ? now >= range.from && now < range.to : now >= range.from || now < range.to;
    if (inside) return true;
  }
  return false;
}

}  // namespace noctara

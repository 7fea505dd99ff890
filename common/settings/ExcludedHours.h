#pragma once
// Daily hours in which the service gives no shutdown order, written as "07:45-15:00" or
// "02:00-04:00,13:00-14:00": ranges of local time, each from its first minute up to (not
// including) its last, crossing midnight when it ends earlier than it begins.
#include <optional>
#include <string>
#include <vector>

namespace noctara {

class ExcludedHours {
 public:
  // No hours excluded.
  ExcludedHours() = default;
  // Empty text (or blanks) excludes nothing; a malformed text gives nothing at all.
  static std::optional<ExcludedHours> Parse(const std::string& text);

  bool Contains(int hour, int minute) const;

 private:
  struct Range {
    int from;  // minutes after midnight
    int to;
  };
  std::vector<Range> ranges_;
};

}  // namespace noctara

#include "ProfileSettingsValidation.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ProfileSettingsForm.h"
#include "ProfileSettingsTexts.h"

namespace noctara::profilesettings {

bool InRange(std::int32_t value) { return value >= kLowestMinutes && value <= kHighestMinutes; }

bool ValidateSettings(const ui::Form& form) {
  static const char* const kBoxes[] = {"GPMonE2",  "GPMonE6", "GPDiscoE2", "GPDiscoE6", "GPSuspE2",
                                       "GPSuspE6", "GPHibE2", "GPHibE6",   "GP1E2"};
  std::map<std::string, std::int32_t> numbers;
  for (const char* box : kBoxes) {
    // Read as the box's up-down reads it, so the number checked is the number handed on.
    const std::optional<int> number = ui::ParseBoxNumber(form.Find(box).Text());
    if (!number) return false;
    numbers[box] = *number;
  }
  if (numbers["GPSuspE2"] >= numbers["GPHibE2"] || numbers["GPSuspE6"] >= numbers["GPHibE6"]) return false;
  return std::all_of(numbers.begin(), numbers.end(), [](const auto& entry) { return InRange(entry.second); });
}

std::string InvalidSettingsText(Language language) {
  auto text = [language](TextId id) { return std::string(Text(id, language)); };
  return text(TextId::InvalidBelow) + std::to_string(kLowestMinutes) + text(TextId::InvalidAbove) +
         std::to_string(kHighestMinutes) + text(TextId::InvalidIntervals) + "\r" + text(TextId::InvalidReminder);
}

}  // namespace noctara::profilesettings

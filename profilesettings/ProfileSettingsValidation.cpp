/*
 * Checks the nine minute boxes before settings are handed on, and builds the one message that
 * explains any failure. ValidateSettings parses each box and fills a PowerProfile through the
 * member pointers of kProfileGroups. It then passes that profile and the shutdown minutes to
 * ValidSettings, which applies the order rule and the 5..60 bounds.
 */
#include "profilesettings/ProfileSettingsValidation.h"

#include <algorithm>
#include <optional>

#include "profilesettings/ProfileSettingsForm.h"
#include "profilesettings/ProfileSettingsTexts.h"

namespace noctara::profilesettings {

bool InRange(std::int32_t value) { return value >= kLowestMinutes && value <= kHighestMinutes; }

bool ValidSettings(std::int32_t shutdownMinutes, const PowerProfile& profile) {
  // The comparison is strict: stand-by 30 with hibernation 30 on either source fails.
  if (profile.Susp_AC >= profile.Hib_AC || profile.Susp_DC >= profile.Hib_DC) return false;
  if (!InRange(shutdownMinutes)) return false;
  return std::all_of(kProfileFieldsExternalOrder.begin(), kProfileFieldsExternalOrder.end(),
                     [&profile](const ProfileField& field) { return InRange(profile.*field.value); });
}

bool ValidateSettings(const ui::Form& form) {
  // Read as the boxes' up-downs read them, so the numbers checked are the numbers handed on.
  auto number = [&form](const std::string& box) { return ui::ParseBoxNumber(form.Find(box).Text()); };
  PowerProfile profile;
  for (const ProfileGroup& group : kProfileGroups) {
    const std::optional<int> mains = number(group.onMains.box);
    const std::optional<int> battery = number(group.onBattery.box);
    // Any box that ParseBoxNumber cannot read fails the whole check before the rest are read.
    if (!mains || !battery) return false;
    profile.*group.mains = *mains;
    profile.*group.battery = *battery;
  }
  const std::optional<int> shutdownMinutes = number(kShutdownRow.box);
  return shutdownMinutes && ValidSettings(*shutdownMinutes, profile);
}

std::string InvalidSettingsText(Language language) {
  auto text = [language](TextId id) { return std::string(Text(id, language)); };
  // A "\r" separates the bounds sentence from the reminder.
  return text(TextId::InvalidBelow) + std::to_string(kLowestMinutes) + text(TextId::InvalidAbove) +
         std::to_string(kHighestMinutes) + text(TextId::InvalidIntervals) + "\r" + text(TextId::InvalidReminder);
}

}  // namespace noctara::profilesettings

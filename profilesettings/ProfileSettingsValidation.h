#pragma once
// The check of the nine number boxes before settings are handed on, and the one message that
// explains every failure.
#include <cstdint>
#include <string>

#include "common/profile/PowerProfile.h"
#include "common/text/Language.h"
#include "ui/Form.h"

namespace noctara::profilesettings {

bool InRange(std::int32_t value);
// Every number within bounds, and stand-by strictly before hibernation on both sources.
bool ValidSettings(std::int32_t shutdownMinutes, const PowerProfile& profile);
// The nine boxes each an integer, and together valid as above.
bool ValidateSettings(const ui::Form& form);
std::string InvalidSettingsText(Language language);

}  // namespace noctara::profilesettings

#pragma once
// The two languages of the window programs, and the one the installation chose.
#include <string>

#include "common/system/System.h"

namespace noctara {

enum class Language { Spanish, Valencian };

// "castellano" in the profiles key's language value (any case) is Spanish; anything else, a
// missing value included, is Valencian.
Language LanguageFromSetting(const std::string& setting);
Language InstalledLanguage(sys::System& system);

}  // namespace noctara

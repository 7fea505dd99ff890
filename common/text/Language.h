#pragma once
// The two languages of the window programs, the text an installation stores for each, and the one
// the installation chose.
#include <optional>
#include <string>

#include "common/system/System.h"

namespace noctara {

enum class Language { Spanish, Valencian };

// "castellano" or "valenciano", as the profiles key keeps it.
std::string LanguageName(Language language);
// Either name in any case; nothing for any other text.
std::optional<Language> LanguageFromName(const std::string& name);

// The profiles key's language value; any other text, a missing value included, is Valencian.
Language InstalledLanguage(sys::System& system);

}  // namespace noctara

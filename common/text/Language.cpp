#include "common/text/Language.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"

namespace noctara {

std::string LanguageName(Language language) { return language == Language::Valencian ? "valenciano" : "castellano"; }

std::optional<Language> LanguageFromName(const std::string& name) {
  for (const Language language : {Language::Spanish, Language::Valencian}) {
    if (AsciiLower(name) == LanguageName(language)) return language;
  }
  return std::nullopt;
}

Language InstalledLanguage(sys::System& system) {
  return LanguageFromName(RegistryString(system, schema::kProfilesKey, schema::kLanguage))
      .value_or(Language::Valencian);
}

}  // namespace noctara

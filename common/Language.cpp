#include "common/Language.h"

#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/Text.h"

namespace noctara {

Language LanguageFromSetting(const std::string& setting) {
  return AsciiLower(setting) == "castellano" ? Language::Spanish : Language::Valencian;
}

Language InstalledLanguage(sys::System& system) {
  return LanguageFromSetting(RegistryString(system, schema::kProfilesKey, schema::kLanguage));
}

}  // namespace noctara

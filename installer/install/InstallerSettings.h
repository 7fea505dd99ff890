#pragma once
// What the person installing chose: the language, the installation type and the values of the
// settings page. The procedure and the configuration writer take this record, so they run the
// same whether a wizard page or an unattended run filled it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Language.h"

namespace noctara::installer {

// The service's optional settings for the field, which only an unattended installation sets;
// each is written only when given.
struct FieldSettings {
  bool trialMode = false;
  std::optional<std::string> excludedHours;
  bool energyReport = false;
  std::optional<std::int32_t> powerWatts;
};

struct InstallerSettings {
  Language language = Language::Spanish;
  bool officeInstall = false;
  std::int32_t shutdownMinutes = 15;
  // Monitor mains, monitor battery, disk mains, disk battery, stand-by mains, stand-by battery,
  // hibernation mains, hibernation battery.
  std::array<std::int32_t, 8> profileTimeouts{};
  // 1 unless "Desactivar Hibernación" was ticked.
  std::int32_t hibernation = 1;
  // 1 unless "No aplicar perfil de ahorro energético." was ticked.
  std::int32_t applyProfile = 1;
  FieldSettings field;

  // "castellano" or "valenciano", as the profile tool reads it back.
  std::string LanguageName() const { return language == Language::Valencian ? "valenciano" : "castellano"; }
  // "Despacho" or "Aula".
  std::string InstallationTypeName() const { return officeInstall ? "Despacho" : "Aula"; }
};

}  // namespace noctara::installer

#pragma once
// What the person installing chose: the language, the installation type and the values of the
// settings page. The procedure and the configuration writer take this record, so they run the
// same whether a wizard page or an unattended run filled it.
#include <cstdint>
#include <optional>
#include <string>

#include "common/profile/InstallationType.h"
#include "common/profile/PowerProfile.h"
#include "common/text/Language.h"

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
  InstallationType type = InstallationType::Classroom;
  std::int32_t shutdownMinutes = 15;
  // The default profile every classroom user, and every office user at first, gets.
  PowerProfile defaultProfile;
  // 1 unless "Desactivar Hibernación" was ticked.
  std::int32_t hibernation = 1;
  // 1 unless "No aplicar perfil de ahorro energético." was ticked.
  std::int32_t applyProfile = 1;
  FieldSettings field;
  // The product code of the Windows Installer package that runs the installation, "{...}"; empty
  // for the wizard's or a script's own run.
  std::string packageCode;
};

}  // namespace noctara::installer

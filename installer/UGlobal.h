#pragma once
// The wizard's three flags, all false at start: the language chosen, the installation type
// chosen, and whether the installer is to end (every page that regains control then closes).
#include "common/Language.h"

namespace noctara::installer {

struct WizardGlobals {
  bool UseValencian = false;
  bool OfficeInstall = false;
  bool ExitWizard = false;
};

inline Language WizardLanguage(const WizardGlobals& globals) {
  return globals.UseValencian ? Language::Valencian : Language::Spanish;
}

}  // namespace noctara::installer

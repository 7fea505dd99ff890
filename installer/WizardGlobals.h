#pragma once
// What the wizard's pages share: the language chosen (Spanish until one is), the installation
// type chosen (classrooms until one is), and whether the installer is to end (every page that
// regains control then closes).
#include "common/profile/InstallationType.h"
#include "common/text/Language.h"

namespace noctara::installer {

struct WizardGlobals {
  Language language = Language::Spanish;
  InstallationType installationType = InstallationType::Classroom;
  bool ExitWizard = false;
};

}  // namespace noctara::installer

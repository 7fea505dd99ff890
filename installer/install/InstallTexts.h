#pragma once
// Everything the installation page and its procedure say, each entry in Spanish and Valencian; what
// the uninstaller says too is in common/setup/SetupTexts.h.
#include <string>

#include "common/setup/SetupTexts.h"
#include "common/text/Language.h"
#include "installer/install/StepDisplay.h"

namespace noctara::installer {

enum class InstallText {
  Caption,  // followed by the organisation's credit
  Back,
  Install,
  Title1,
  Title2,
  StepChecks,
  StepCopyFiles,
  StepRegistry,
  StepInstallService,
  StepStartService,
  StepFinished,
  FinalNotice,
  CopyFailed,  // followed by the files' names
  WrongKit,
  FolderNotEmptied,  // followed by the folder
  ServiceNotStarted,
  Undoing,
  StillThere,  // followed by what is
  Count
};

const char* InstallTextIn(InstallText id, Language language);
// Spanish, an empty line, Valencian: for what is said before a language is chosen.
std::string InstallTextInBoth(InstallText id);
std::string InstallTextInBoth(SetupText id);
// What the installation page shows while a step runs.
const char* StepText(InstallStep step, Language language);

}  // namespace noctara::installer

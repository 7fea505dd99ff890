#pragma once
// Everything the installation page and its procedure say, each entry in Spanish and Valencian.
#include <string>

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
  AnotherCopy,
  StepFailed,        // followed by the step's text in quotes, a colon and what failed
  ProgramEndedWith,  // after a program's name, before its exit code
  FolderNotEmptied,  // followed by the folder
  ServiceNotStarted,
  Undoing,
  StillThere,  // followed by what is
  TakenOverPrefix,  // before the full name of a key of the earlier configuration that a user had closed
  TakenOverSuffix,
  Count
};

const char* InstallTextIn(InstallText id, Language language);
// Spanish, an empty line, Valencian: for what is said before a language is chosen.
std::string InstallTextInBoth(InstallText id);
// What the installation page shows while a step runs.
const char* StepText(InstallStep step, Language language);

}  // namespace noctara::installer

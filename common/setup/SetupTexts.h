#pragma once
// The sentences the installer and the uninstaller both say, in Spanish and Valencian (the
// uninstaller speaks Spanish only), with "{}" where a value stands.
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/text/Language.h"

namespace noctara {

enum class SetupText {
  AnotherCopy,
  StepFailed,        // the step's text, what failed
  ProgramEndedWith,  // the program, its exit code
  TakenOver,         // the full name of a key whose maker had closed it to the administrators
  Count
};

const char* SetupTextIn(SetupText id, Language language);
std::string SetupTextIn(SetupText id, Language language, std::initializer_list<std::string_view> values);

}  // namespace noctara

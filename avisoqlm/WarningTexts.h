#pragma once
// What the warning says, in the language the installation was made in.
#include <cstdint>
#include <string>

#include "common/text/Language.h"

namespace noctara::aviso {

enum class WarningText { Caption, Postpone, HibernateNow, SwitchOffNow, Count };

const char* TextIn(WarningText id, Language language);

// The sentence with its minutes ("1 minuto" in the singular) and the countdown as M:SS.
std::string WarningSentence(Language language, bool hibernate, std::int32_t idleMinutes, std::int32_t secondsLeft);

}  // namespace noctara::aviso

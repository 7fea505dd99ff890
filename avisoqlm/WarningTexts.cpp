#include "avisoqlm/WarningTexts.h"

#include <cstdio>

#include "common/text/TextTable.h"

namespace noctara::aviso {
namespace {

using T = WarningText;
constexpr TextEntry<WarningText> kTexts[] = {
    {T::Caption, "Noctara QLM", "Noctara QLM"},
    {T::Postpone, "Posponer una hora", "Ajornar una hora"},
    {T::HibernateNow, "Hibernar ahora", "Hibernar ara"},
    {T::SwitchOffNow, "Apagar ahora", "Apagar ara"},
};
static_assert(TextTableComplete(kTexts), "every warning text, in the order of its id");

// The sentence's parts around the minutes and the countdown.
enum class Part { Start, Minute, Minutes, HibernateMiddle, HibernateEnd, SwitchOffMiddle, SwitchOffEnd, Count };
constexpr TextEntry<Part> kParts[] = {
    {Part::Start, "Nadie usa este ordenador desde hace ", "Ningú no utilitza aquest ordinador des de fa "},
    {Part::Minute, " minuto", " minut"},
    {Part::Minutes, " minutos", " minuts"},
    {Part::HibernateMiddle, ". Se hibernará dentro de ", ". S'hibernarà d'ací a "},
    {Part::HibernateEnd, " para ahorrar energía; todo lo que tenga abierto se conservará.",
     " per a estalviar energia; tot el que tinga obert es conservarà."},
    {Part::SwitchOffMiddle, ". Se apagará dentro de ", ". S'apagarà d'ací a "},
    {Part::SwitchOffEnd, " para ahorrar energía. Guarde su trabajo: lo que no esté guardado se perderá.",
     " per a estalviar energia. Guarde el seu treball: el que no estiga guardat es perdrà."},
};
static_assert(TextTableComplete(kParts), "every part of the warning, in the order of its id");

std::string Countdown(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
  return text;
}

}  // namespace

const char* TextIn(WarningText id, Language language) { return noctara::TextIn(kTexts, id, language); }

std::string WarningSentence(Language language, bool hibernate, std::int32_t idleMinutes, std::int32_t secondsLeft) {
  const auto part = [language](Part id) { return std::string(noctara::TextIn(kParts, id, language)); };
  return part(Part::Start) + std::to_string(idleMinutes) + part(idleMinutes == 1 ? Part::Minute : Part::Minutes) +
         part(hibernate ? Part::HibernateMiddle : Part::SwitchOffMiddle) + Countdown(secondsLeft) +
         part(hibernate ? Part::HibernateEnd : Part::SwitchOffEnd);
}

}  // namespace noctara::aviso

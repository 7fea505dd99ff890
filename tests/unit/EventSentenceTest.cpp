#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/text/TextTable.h"
#include "common/events/EventTexts.h"
#include "common/text/Sentence.h"
#include "informe/ServiceEvents.h"

namespace noctara {
namespace {

TEST(EventSentence, FilledSentencesReadBackToTheirValues) {
  const struct {
    const char* sentence;
    std::vector<std::string> values;
    std::string filled;
  } cases[] = {
      {"Sin valores.", {}, "Sin valores."},
      {"Valor al final: {}", {"C:\\Program Files\\x"}, "Valor al final: C:\\Program Files\\x"},
      {"El valor {} ({}) está fuera de rango; se toma {}.", {"Apagado_Minutos", "99", "60"},
       "El valor Apagado_Minutos (99) está fuera de rango; se toma 60."},
      {"{} no está", {"Monitor"}, "Monitor no está"},
      {"Comando: {} {}", {"shutdown.exe", "-s -f -t 60"}, "Comando: shutdown.exe -s -f -t 60"},
      // A value holding a placeholder's mark stays as it is.
      {"Inicio de Sesión de {}", {"a{}b"}, "Inicio de Sesión de a{}b"},
      {"Vacío: \"{}\".", {""}, "Vacío: \"\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    std::string filled;
    switch (c.values.size()) {
      case 0: filled = Filled(c.sentence, {}); break;
      case 1: filled = Filled(c.sentence, {c.values[0]}); break;
      case 2: filled = Filled(c.sentence, {c.values[0], c.values[1]}); break;
      default: filled = Filled(c.sentence, {c.values[0], c.values[1], c.values[2]}); break;
    }
    EXPECT_EQ(filled, c.filled);
    SentenceReader reader(filled);
    std::vector<std::string> read;
    EXPECT_TRUE(reader.Read(c.sentence, &read));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read, c.values);
  }
}

TEST(EventSentence, AReaderTakesOnlyWhatGoesOnAsTheSentenceAndStaysPutOtherwise) {
  const char* stop = "Apagado {} horas.";
  const char* total = " Total: {} W.";
  SentenceReader reader("Apagado 1,50 horas. Total: 80 W.");
  std::vector<std::string> values;
  EXPECT_FALSE(reader.Read(total, &values));    // not where the text starts
  EXPECT_FALSE(reader.Read("Apagado {} minutos.", &values));  // its words after the value are not there
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(reader.Read(stop, &values));
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_TRUE(reader.Read(total, &values));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(values, (std::vector<std::string>{"1,50", "80"}));

  SentenceReader cut("Apagado 1,50 hor");
  EXPECT_FALSE(cut.Read(stop));
  EXPECT_TRUE(cut.Read("Apagado {}"));  // a value at the end takes the rest
  EXPECT_TRUE(cut.AtEnd());
}

TEST(EventSentence, ATextOpensAsASentenceByItsWordsBeforeTheFirstValue) {
  EXPECT_TRUE(Opens("Inicio de Sesión de {}", "Inicio de Sesión de alumno"));
  EXPECT_TRUE(Opens("Inicio de Sesión de {}", "Inicio de Sesión de "));
  EXPECT_FALSE(Opens("Inicio de Sesión de {}", "Inicio de Sesión"));
  EXPECT_TRUE(Opens("Configuración cargada.", "Configuración cargada. Y más"));
  EXPECT_FALSE(Opens("Configuración cargada.", "Configuración cargada"));
}

// The report reads every sentence the service writes as the service's, whatever its values; the
// ones it counts only whole, as their own tests show; a start and what keeps a PC on as themselves.
TEST(EventSentence, EverySentenceTheServiceWritesIsTheServicesToTheReport) {
  const EventText counted[] = {EventText::ShutdownOrdered,  EventText::TrialShutdown,
                               EventText::SavingsStop,      EventText::SavingsClockBack,
                               EventText::SavingsNotSwitchedOff, EventText::SavingsGapTooLong};
  for (std::size_t id = 0; id < static_cast<std::size_t>(EventText::Count); ++id) {
    const auto sentence = static_cast<EventText>(id);
    SCOPED_TRACE(TextOf(sentence));
    // A sentence opening with a value would open every text.
    EXPECT_NE(std::string(TextOf(sentence)).rfind("{}", 0), 0u);
    if (std::find(std::begin(counted), std::end(counted), sentence) != std::end(counted)) continue;
    const std::string text = TextOf(sentence, {"valor", "otro valor", "5", "sí", "ninguna", "no"});
    informe::EventKind kind = informe::EventKind::Other;
    if (sentence == EventText::Starting) kind = informe::EventKind::Start;
    if (sentence == EventText::Busy) kind = informe::EventKind::Busy;
    if (sentence == EventText::BusyTooLong) kind = informe::EventKind::BusyTooLong;
    EXPECT_EQ(informe::ReadServiceEvent(text).kind, kind) << text;
  }
}

// A table speaks one language or two throughout, every id in order.
enum class Sample { First, Second, Count };
constexpr TextEntry<Sample> kSpanishOnly[] = {{Sample::First, "uno"}, {Sample::Second, "dos"}};
constexpr TextEntry<Sample> kBoth[] = {{Sample::First, "uno", "un"}, {Sample::Second, "dos", "dos"}};
constexpr TextEntry<Sample> kValencianMissing[] = {{Sample::First, "uno", "un"}, {Sample::Second, "dos"}};
constexpr TextEntry<Sample> kOutOfOrder[] = {{Sample::Second, "dos"}, {Sample::First, "uno"}};
constexpr TextEntry<Sample> kShort[] = {{Sample::First, "uno"}};
static_assert(TextTableComplete(kSpanishOnly) && TextTableComplete(kBoth));
static_assert(!TextTableComplete(kValencianMissing) && !TextTableComplete(kOutOfOrder) && !TextTableComplete(kShort));

TEST(TextTable, ASpanishOnlyTableAnswersInSpanishInEitherLanguage) {
  EXPECT_STREQ(TextIn(kSpanishOnly, Sample::Second, Language::Valencian), "dos");
  EXPECT_STREQ(TextIn(kBoth, Sample::First, Language::Valencian), "un");
  EXPECT_STREQ(TextIn(kBoth, Sample::First, Language::Spanish), "uno");
}

}  // namespace
}  // namespace noctara

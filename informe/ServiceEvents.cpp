#include "informe/ServiceEvents.h"

#include <optional>
#include <vector>

#include "common/text/Sentence.h"
#include "common/events/EventTexts.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

// A number as the service writes it: digits with at most one decimal comma.
std::optional<double> ServiceNumber(const std::string& text) {
  if (text.find_first_not_of("0123456789,") != std::string::npos) return std::nullopt;
  return ParseDecimal(text);
}

// " Total acumulado: H horas apagado, unos K kWh ahorrados con W W." to the text's end: the watts.
std::optional<int> ReadTotal(SentenceReader& reader) {
  std::vector<std::string> values;
  if (!reader.Read(TextOf(EventPart::SavingsTotal), &values) || !reader.AtEnd()) return std::nullopt;
  for (const std::string& value : values) {
    if (!ServiceNumber(value)) return std::nullopt;
  }
  return static_cast<int>(*ServiceNumber(values[2]));
}

// An event the report counts, read whole; a text that opens as one but goes on otherwise is not
// the service's.
std::optional<ServiceEvent> ReadCounted(const std::string& text) {
  for (const auto& [sentence, kind] : {std::pair{EventText::ShutdownOrdered, EventKind::ShutdownOrder},
                                       std::pair{EventText::TrialShutdown, EventKind::TrialOrder}}) {
    if (Opens(TextOf(sentence), text)) return text == TextOf(sentence) ? ServiceEvent{kind, 0, 0} : ServiceEvent{};
  }
  if (Opens(TextOf(EventText::SavingsStop), text)) {
    SentenceReader reader(text);
    std::vector<std::string> values;
    if (!reader.Read(TextOf(EventText::SavingsStop), &values)) return ServiceEvent{};
    const std::optional<double> hours = ServiceNumber(values[0]);
    const std::optional<int> watts = hours ? ReadTotal(reader) : std::nullopt;
    if (!watts) return ServiceEvent{};
    return ServiceEvent{EventKind::Saving, *hours, *watts};
  }
  for (const EventText nothingAdded :
       {EventText::SavingsClockBack, EventText::SavingsNotSwitchedOff, EventText::SavingsGapTooLong}) {
    SentenceReader reader(text);
    if (reader.Read(TextOf(nothingAdded))) {
      const std::optional<int> watts = ReadTotal(reader);
      return watts ? ServiceEvent{EventKind::NoSaving, 0, *watts} : ServiceEvent{};
    }
  }
  return std::nullopt;
}

}  // namespace

ServiceEvent ReadServiceEvent(const std::string& text) {
  if (const std::optional<ServiceEvent> counted = ReadCounted(text)) return *counted;
  for (std::size_t id = 0; id < static_cast<std::size_t>(EventText::Count); ++id) {
    if (Opens(TextOf(static_cast<EventText>(id)), text)) return {EventKind::Other, 0, 0};
  }
  return ServiceEvent{};
}

}  // namespace noctara::informe

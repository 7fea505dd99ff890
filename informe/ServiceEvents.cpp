#include "informe/ServiceEvents.h"

#include <optional>
#include <vector>

#include "common/events/EventTexts.h"
#include "common/text/Sentence.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

// The sentences of sessions left open, written by the service as it hibernates or switches off a PC
// whose user stayed logged on (the user), and as the PC wakes from that hibernation (the hours,
// followed by the saving's total).
constexpr const char* kHibernating = "Servicio Noctara QLM: Se hiberna el ordenador con la sesión de {} abierta.";
constexpr const char* kSwitchingOff = "Servicio Noctara QLM: Se apaga el ordenador con la sesión de {} abierta.";
constexpr const char* kHibernated =
    "Servicio Noctara QLM: El ordenador ha estado hibernado {} horas con la sesión abierta.";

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

// A sentence whose one value runs to the text's end: the value, when there is one.
std::optional<std::string> ReadWhole(const char* sentence, const std::string& text) {
  SentenceReader reader(text);
  std::vector<std::string> values;
  if (!reader.Read(sentence, &values) || !reader.AtEnd() || values.size() != 1 || values[0].empty()) {
    return std::nullopt;
  }
  return values[0];
}

// A saving: the hours in the sentence, the watts in the total after it.
ServiceEvent ReadSaving(const char* sentence, EventKind kind, const std::string& text) {
  SentenceReader reader(text);
  std::vector<std::string> values;
  if (!reader.Read(sentence, &values)) return ServiceEvent{};
  const std::optional<double> hours = ServiceNumber(values[0]);
  const std::optional<int> watts = hours ? ReadTotal(reader) : std::nullopt;
  if (!watts) return ServiceEvent{};
  return ServiceEvent{kind, *hours, *watts, {}};
}

// An event the report counts, read whole; a text that opens as one but goes on otherwise is not
// the service's.
std::optional<ServiceEvent> ReadCounted(const std::string& text) {
  for (const auto& [sentence, kind] :
       {std::pair{EventText::ShutdownOrdered, EventKind::ShutdownOrder},
        std::pair{EventText::TrialShutdown, EventKind::TrialOrder}, std::pair{EventText::Starting, EventKind::Start}}) {
    if (Opens(TextOf(sentence), text)) return text == TextOf(sentence) ? ServiceEvent{kind, 0, 0, {}} : ServiceEvent{};
  }
  if (Opens(TextOf(EventText::SavingsStop), text)) {
    return ReadSaving(TextOf(EventText::SavingsStop), EventKind::Saving, text);
  }
  if (Opens(kHibernated, text)) return ReadSaving(kHibernated, EventKind::HibernatedSaving, text);
  for (const EventText nothingAdded :
       {EventText::SavingsClockBack, EventText::SavingsNotSwitchedOff, EventText::SavingsGapTooLong}) {
    SentenceReader reader(text);
    if (reader.Read(TextOf(nothingAdded))) {
      const std::optional<int> watts = ReadTotal(reader);
      return watts ? ServiceEvent{EventKind::NoSaving, 0, *watts, {}} : ServiceEvent{};
    }
  }
  // What keeps a PC on, and the sessions left open: their words read, an opening alone counts
  // nothing. The four-hour warning first: both open alike.
  for (const auto& [sentence, kind] :
       {std::pair{TextOf(EventText::BusyTooLong), EventKind::BusyTooLong},
        std::pair{TextOf(EventText::Busy), EventKind::Busy}, std::pair{kHibernating, EventKind::Hibernation},
        std::pair{kSwitchingOff, EventKind::Other}}) {
    if (!Opens(sentence, text)) continue;
    const std::optional<std::string> detail = ReadWhole(sentence, text);
    if (!detail)
      return kind == EventKind::Busy || kind == EventKind::BusyTooLong ? ServiceEvent{EventKind::Other, 0, 0, {}}
                                                                       : ServiceEvent{};
    // Switched off with a session open: the order's own events follow, and count.
    return ServiceEvent{kind, 0, 0, kind == EventKind::Other ? std::string() : *detail};
  }
  return std::nullopt;
}

}  // namespace

ServiceEvent ReadServiceEvent(const std::string& text) {
  if (const std::optional<ServiceEvent> counted = ReadCounted(text)) return *counted;
  for (std::size_t id = 0; id < static_cast<std::size_t>(EventText::Count); ++id) {
    if (Opens(TextOf(static_cast<EventText>(id)), text)) return {EventKind::Other, 0, 0, {}};
  }
  return ServiceEvent{};
}

}  // namespace noctara::informe

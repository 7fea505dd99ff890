#include "informe/ServiceEvents.h"

#include <cstring>

#include "informe/SpanishNumbers.h"
#include "service/ServiceTexts.h"

namespace noctara::informe {
namespace {

// The sentences an event of the service begins with; the parts that only follow another are left
// out, so that a text is ours only when it starts as the service starts it.
constexpr ServiceText kOpenings[] = {
    ServiceText::Starting,
    ServiceText::VersionPrefix,
    ServiceText::OperatingSystemPrefix,
    ServiceText::MustStop,
    ServiceText::AutoShutdownOff,
    ServiceText::ProfilesOff,
    ServiceText::ConfigurationLoaded,
    ServiceText::SilentStart,
    ServiceText::ExcludedHoursInvalidPrefix,
    ServiceText::RegistryReadFailurePrefix,
    ServiceText::SettingPrefix,
    ServiceText::SettingsAutoShutdown,
    ServiceText::Stopping,
    ServiceText::LogonPrefix,
    ServiceText::Woken,
    ServiceText::ServiceErrorPrefix,
    ServiceText::CommandPrefix,
    ServiceText::ErrorPrefix,
    ServiceText::CommandRefusedPrefix,
    ServiceText::CommandExitCodePrefix,
    ServiceText::CommandNotEnded,
    ServiceText::ShutdownAborted,
    ServiceText::SessionListUnavailable,
    ServiceText::NoticeLimitPrefix,
    ServiceText::OrderWithdrawnPrefix,
    ServiceText::OrderWatched,
    ServiceText::ShutdownScheduledElsewhere,
    ServiceText::BusyPrefix,
    ServiceText::BusyTooLongPrefix,
    ServiceText::UpdateUnknown,
    ServiceText::SavingsNotStored,
    ServiceText::SavingsTotalUnreadable,
    ServiceText::ScriptAltered,
    ServiceText::UserPrefix,
    ServiceText::RecordOfAnotherPrefix,
    ServiceText::WrongInstallationType,
};

// Reads a text from its start, one expected part at a time.
class TextReader {
 public:
  explicit TextReader(const std::string& text) : text_(text) {}
  bool Expect(ServiceText part) {
    const char* expected = TextOf(part);
    const std::size_t length = std::strlen(expected);
    if (text_.compare(at_, length, expected) != 0) return false;
    at_ += length;
    return true;
  }
  // A number written by the service: digits with at most one decimal comma.
  bool Number(double* value) {
    const std::size_t from = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == ',')) ++at_;
    const std::optional<double> read = ParseDecimal(text_.substr(from, at_ - from));
    if (read) *value = *read;
    return read.has_value();
  }
  bool AtEnd() const { return at_ == text_.size(); }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

// " Total acumulado: H horas apagado, unos K kWh ahorrados con W W.": the watts.
bool ReadTotal(TextReader& reader, int* watts) {
  double hours = 0, kwh = 0, draw = 0;
  if (!reader.Expect(ServiceText::SavingsTotalPrefix) || !reader.Number(&hours) ||
      !reader.Expect(ServiceText::SavingsTotalMiddle) || !reader.Number(&kwh) ||
      !reader.Expect(ServiceText::SavingsTotalSuffix) || !reader.Number(&draw) ||
      !reader.Expect(ServiceText::SavingsWattsSuffix) || !reader.AtEnd()) {
    return false;
  }
  *watts = static_cast<int>(draw);
  return true;
}

bool StartsWith(const std::string& text, ServiceText opening) {
  const char* start = TextOf(opening);
  return text.compare(0, std::strlen(start), start) == 0;
}

}  // namespace

ServiceEvent ReadServiceEvent(const std::string& text) {
  ServiceEvent event;
  if (text == TextOf(ServiceText::ShutdownOrdered)) return {EventKind::ShutdownOrder, 0, 0};
  if (text == TextOf(ServiceText::TrialShutdown)) return {EventKind::TrialOrder, 0, 0};
  {
    TextReader reader(text);
    if (reader.Expect(ServiceText::SavingsStopPrefix)) {
      if (reader.Number(&event.hoursOff) && reader.Expect(ServiceText::SavingsStopSuffix) &&
          ReadTotal(reader, &event.watts)) {
        event.kind = EventKind::Saving;
        return event;
      }
      return ServiceEvent{};
    }
  }
  for (const ServiceText nothingAdded :
       {ServiceText::SavingsClockBack, ServiceText::SavingsNotSwitchedOff, ServiceText::SavingsGapTooLong}) {
    TextReader reader(text);
    if (reader.Expect(nothingAdded)) {
      if (ReadTotal(reader, &event.watts)) {
        event.kind = EventKind::NoSaving;
        return event;
      }
      return ServiceEvent{};
    }
  }
  for (const ServiceText opening : kOpenings) {
    if (StartsWith(text, opening)) return {EventKind::Other, 0, 0};
  }
  return event;
}

}  // namespace noctara::informe

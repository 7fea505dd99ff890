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

// The sentences of sessions left open, written by the service as it hibernates or switches off a PC
// whose user stayed logged on, and as the PC wakes from that hibernation.
constexpr const char* kHibernatingPrefix = "Servicio Noctara QLM: Se hiberna el ordenador con la sesión de ";
constexpr const char* kSwitchingOffPrefix = "Servicio Noctara QLM: Se apaga el ordenador con la sesión de ";
constexpr const char* kSessionOpenSuffix = " abierta.";
constexpr const char* kHibernatedPrefix = "Servicio Noctara QLM: El ordenador ha estado hibernado ";
constexpr const char* kHibernatedSuffix = " horas con la sesión abierta.";

// Reads a text from its start, one expected part at a time.
class TextReader {
 public:
  explicit TextReader(const std::string& text) : text_(text) {}
  bool Expect(ServiceText part) { return Expect(TextOf(part)); }
  bool Expect(const char* expected) {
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

bool StartsWith(const std::string& text, const char* start) { return text.compare(0, std::strlen(start), start) == 0; }
bool StartsWith(const std::string& text, ServiceText opening) { return StartsWith(text, TextOf(opening)); }

// What follows an opening to the end of the text, when there is something.
bool Rest(const std::string& text, const char* opening, std::string* rest) {
  if (!StartsWith(text, opening) || text.size() == std::strlen(opening)) return false;
  *rest = text.substr(std::strlen(opening));
  return true;
}

// "...con la sesión de USUARIO abierta.": the user.
bool SessionOpen(const std::string& text, const char* opening, std::string* user) {
  const std::size_t suffix = std::strlen(kSessionOpenSuffix);
  std::string rest;
  if (!Rest(text, opening, &rest) || rest.size() <= suffix ||
      rest.compare(rest.size() - suffix, suffix, kSessionOpenSuffix) != 0) {
    return false;
  }
  *user = rest.substr(0, rest.size() - suffix);
  return true;
}

}  // namespace

ServiceEvent ReadServiceEvent(const std::string& text) {
  ServiceEvent event;
  if (text == TextOf(ServiceText::ShutdownOrdered)) return {EventKind::ShutdownOrder, 0, 0, {}};
  if (text == TextOf(ServiceText::TrialShutdown)) return {EventKind::TrialOrder, 0, 0, {}};
  if (text == TextOf(ServiceText::Starting)) return {EventKind::Start, 0, 0, {}};
  // The longer opening first: both begin alike.
  if (Rest(text, TextOf(ServiceText::BusyTooLongPrefix), &event.detail)) {
    event.kind = EventKind::BusyTooLong;
    return event;
  }
  if (Rest(text, TextOf(ServiceText::BusyPrefix), &event.detail)) {
    event.kind = EventKind::Busy;
    return event;
  }
  if (SessionOpen(text, kHibernatingPrefix, &event.detail)) {
    event.kind = EventKind::Hibernation;
    return event;
  }
  if (SessionOpen(text, kSwitchingOffPrefix, &event.detail)) {
    event.detail.clear();
    event.kind = EventKind::Other;  // the order's own events follow
    return event;
  }
  {
    TextReader reader(text);
    if (reader.Expect(kHibernatedPrefix)) {
      if (reader.Number(&event.hoursOff) && reader.Expect(kHibernatedSuffix) && ReadTotal(reader, &event.watts)) {
        event.kind = EventKind::HibernatedSaving;
        return event;
      }
      return ServiceEvent{};
    }
  }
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
    if (StartsWith(text, opening)) return {EventKind::Other, 0, 0, {}};
  }
  return event;
}

}  // namespace noctara::informe

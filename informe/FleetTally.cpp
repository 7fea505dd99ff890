#include "informe/FleetTally.h"

#include "common/text/Text.h"
#include "informe/EventTimes.h"
#include "informe/ServiceEvents.h"

namespace noctara::informe {
namespace {

constexpr std::uint32_t kLevelError = 2;
constexpr std::uint32_t kLevelWarning = 3;
// As the service counts a stop: longer than this, a trial PC's silence is not a night off.
constexpr std::int64_t kLongestStop = 31 * kDaySeconds;
// The draws the service accepts as a PC's watts.
constexpr int kFewestWatts = 1;
constexpr int kMostWatts = 2000;
// The service rounds the hours to hundredths and writes its event a moment after it notes the order.
constexpr double kOrderSlackSeconds = 60;

// The Application log lets any logged-on user write an event under our source name: values the
// service never writes are no saving. A saving time before the PC's last order is no sign of one
// (exports given out of order); a time before its previous event neither (a clock put back).
// The same holds for a wake from hibernation, measured from the PC's last hibernation.
bool Plausible(const ServiceEvent& said, std::int64_t when, const PcTally& pc) {
  const bool saving = said.kind == EventKind::Saving || said.kind == EventKind::HibernatedSaving;
  if (!saving && said.kind != EventKind::NoSaving) return true;
  if (said.watts < kFewestWatts || said.watts > kMostWatts) return false;
  if (!saving) return true;
  const double seconds = said.hoursOff * 3600;
  if (seconds > kLongestStop) return false;
  const std::optional<std::int64_t>& since = said.kind == EventKind::Saving ? pc.lastOrder : pc.lastHibernation;
  return !since || *since > when || seconds <= (when - *since) + kOrderSlackSeconds;
}

// A reason as the table names it: the service's words without their full stop.
std::string ReasonOf(const ServiceEvent& said) {
  std::string reason = said.detail;
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

// The events that end what kept a PC on: it was switched off, hibernated, or started again.
bool EndsBusyReasons(EventKind kind) {
  return kind == EventKind::ShutdownOrder || kind == EventKind::TrialOrder || kind == EventKind::Hibernation ||
         kind == EventKind::Start;
}

// The service writes one insertion string; a forwarded event also carries it rendered, with the
// message file's line end after it.
std::string TextOf(const sys::ExportedEvent& event) {
  std::string text = !event.data.empty() ? event.data.front() : event.message;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

void FleetTally::Add(const sys::ExportedEvent& event) {
  if (event.provider != kServiceSource) {
    ++skipped_.otherSources;
    return;
  }
  const ServiceEvent said = ReadServiceEvent(TextOf(event));
  const std::optional<std::int64_t> when = SecondsOfSystemTime(event.systemTime);
  if (said.kind == EventKind::NotOurs || !when) {
    ++skipped_.notOurs;
    return;
  }
  PcTally& pc = pcs_[AsciiUpper(event.computer)];
  if (pc.name.empty()) pc.name = event.computer;
  if (!pc.seen.Note(event.recordId, *when)) {
    ++skipped_.duplicates;
    return;
  }
  const bool plausible = Plausible(said, *when, pc);
  if (!plausible) {
    if (InPeriod(*when)) {
      pc.inPeriod = true;
      ++pc.implausible;
    }
    return;
  }
  if (!latest_ || *when > *latest_) latest_ = when;
  if (*when > pc.latestSeen) pc.latestSeen = *when;
  if (said.kind == EventKind::ShutdownOrder) pc.lastOrder = *when;
  if (said.kind == EventKind::Hibernation) pc.lastHibernation = *when;
  if (said.kind == EventKind::Busy || said.kind == EventKind::BusyTooLong) pc.busySince.emplace(ReasonOf(said), *when);
  if (EndsBusyReasons(said.kind)) ReleaseBusyReasons(pc, *when);
  if (said.watts > 0) pc.watts = said.watts;
  if (pc.pendingTrialOrder && *when > *pc.pendingTrialOrder) {
    // The PC stayed on from the order it would have been given until this event.
    const std::int64_t stayedOn = *when - *pc.pendingTrialOrder;
    if (stayedOn <= kLongestStop) {
      const double hours = stayedOn / 3600.0;
      pc.trialHours += hours;
      pc.trialKwh += hours * (pc.watts > 0 ? pc.watts : kDefaultWatts) / 1000.0;
    }
    pc.pendingTrialOrder.reset();
  }
  if (!InPeriod(*when)) return;

  pc.inPeriod = true;
  // A PC whose clock was put back writes earlier times after later ones: its last event stays the latest.
  if (*when > pc.lastEvent) pc.lastEvent = *when;
  if (event.level == kLevelError) ++pc.errors;
  if (event.level == kLevelWarning) ++pc.warnings;
  switch (said.kind) {
    case EventKind::ShutdownOrder:
      ++pc.orders;
      break;
    case EventKind::TrialOrder:
      ++pc.trialOrders;
      pc.pendingTrialOrder = *when;
      break;
    case EventKind::Saving: {
      const double kwh = said.hoursOff * said.watts / 1000.0;
      pc.hoursOff += said.hoursOff;
      pc.kwh += kwh;
      kwhByWeek_[WeekStart(*when)] += kwh;
      break;
    }
    case EventKind::HibernatedSaving: {
      const double kwh = said.hoursOff * said.watts / 1000.0;
      ++pc.hibernations;
      pc.hibernatedHours += said.hoursOff;
      pc.hibernatedKwh += kwh;
      kwhByWeek_[WeekStart(*when)] += kwh;
      break;
    }
    default:
      break;
  }
}

void FleetTally::ReleaseBusyReasons(PcTally& pc, std::int64_t when) {
  // Counted in the period where the reason let the PC go; a span past the longest stop is a PC
  // whose start went unseen (an export with a gap), not hours held.
  if (InPeriod(when)) {
    for (const auto& [reason, since] : pc.busySince) {
      if (when >= since && when - since <= kLongestStop) pc.busyHours[reason] += (when - since) / 3600.0;
    }
  }
  pc.busySince.clear();
}

void FleetTally::Close() {
  for (auto& [key, pc] : pcs_) ReleaseBusyReasons(pc, pc.latestSeen);
}

bool FleetTally::InPeriod(std::int64_t when) const {
  return !(period_.from && when < *period_.from) && !(period_.to && when >= *period_.to);
}

std::optional<std::int64_t> FleetTally::PeriodEnd() const { return period_.to ? period_.to : latest_; }

}  // namespace noctara::informe

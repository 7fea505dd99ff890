#include "informe/FleetTally.h"

#include "common/Text.h"
#include "informe/EventTimes.h"
#include "informe/ServiceEvents.h"

namespace noctara::informe {
namespace {

constexpr std::uint32_t kLevelError = 2;
constexpr std::uint32_t kLevelWarning = 3;
// As the service counts a stop: longer than this, a trial PC's silence is not a night off.
constexpr std::int64_t kLongestStop = 31 * kDaySeconds;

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
  if (!pc.seen.Note(event.recordId)) {
    ++skipped_.duplicates;
    return;
  }
  if (!latest_ || *when > *latest_) latest_ = when;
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
  if ((period_.from && *when < *period_.from) || (period_.to && *when >= *period_.to)) return;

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
    default:
      break;
  }
}

std::optional<std::int64_t> FleetTally::PeriodEnd() const { return period_.to ? period_.to : latest_; }

}  // namespace noctara::informe

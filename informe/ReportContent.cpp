#include "informe/ReportContent.h"

#include "informe/EventTimes.h"

namespace noctara::informe {

ReportContent ContentOf(const FleetTally& tally) {
  ReportContent content;
  const std::optional<std::int64_t> end = tally.PeriodEnd();
  for (const auto& [key, pc] : tally.Pcs()) {
    if (!pc.inPeriod) continue;
    content.pcs.push_back(&pc);
    Totals& t = content.totals;
    ++t.pcs;
    t.orders += pc.orders;
    t.hoursOff += pc.hoursOff;
    t.kwh += pc.kwh;
    t.trialOrders += pc.trialOrders;
    t.trialKwh += pc.trialKwh;
    t.warnings += pc.warnings;
    t.errors += pc.errors;
    t.implausible += pc.implausible;
    if (pc.orders == 0) content.neverOff.push_back(&pc);
    if (end && pc.lastEvent < *end - 7 * kDaySeconds) content.silent.push_back(&pc);
  }
  return content;
}

}  // namespace noctara::informe

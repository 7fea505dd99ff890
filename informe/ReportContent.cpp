#include "informe/ReportContent.h"

#include <algorithm>
#include <map>

#include "common/text/Text.h"
#include "informe/EventTimes.h"

namespace noctara::informe {
namespace {

void AddTo(Totals& t, const PcTally& pc) {
  ++t.pcs;
  t.orders += pc.orders;
  t.hoursOff += pc.hoursOff;
  t.kwh += pc.kwh;
  t.hibernations += pc.hibernations;
  t.hibernatedHours += pc.hibernatedHours;
  t.hibernatedKwh += pc.hibernatedKwh;
  t.trialOrders += pc.trialOrders;
  t.trialKwh += pc.trialKwh;
  t.warnings += pc.warnings;
  t.errors += pc.errors;
  t.implausible += pc.implausible;
  if (NeverOff(pc)) ++t.neverOff;
}

}  // namespace

bool NeverOff(const PcTally& pc) { return pc.orders == 0 && pc.hibernations == 0; }

ReportContent ContentOf(const FleetTally& tally, const std::optional<RoomList>& rooms) {
  ReportContent content;
  const std::optional<std::int64_t> end = tally.PeriodEnd();
  // A room written two ways is one, named as first seen.
  std::map<std::string, RoomTotals> byRoom;
  for (const auto& [key, pc] : tally.Pcs()) {
    if (!pc.inPeriod) continue;
    const std::string room = RoomOf(pc.name, rooms);
    content.pcs.push_back({&pc, room});
    AddTo(content.totals, pc);
    RoomTotals& inRoom = byRoom[AsciiUpper(room)];
    if (inRoom.totals.pcs == 0) inRoom.name = room;
    AddTo(inRoom.totals, pc);
    for (const auto& [reason, hours] : pc.busyHours) content.heldOn.push_back({&pc, reason, hours});
    if (NeverOff(pc)) content.neverOff.push_back(&pc);
    if (end && pc.lastEvent < *end - 7 * kDaySeconds) content.silent.push_back(&pc);
  }
  for (auto& [key, room] : byRoom) {
    if (!key.empty()) content.rooms.push_back(room);
  }
  if (const auto none = byRoom.find(""); none != byRoom.end()) content.rooms.push_back(none->second);
  std::stable_sort(content.heldOn.begin(), content.heldOn.end(),
                   [](const HeldOn& a, const HeldOn& b) { return a.hours > b.hours; });
  return content;
}

}  // namespace noctara::informe

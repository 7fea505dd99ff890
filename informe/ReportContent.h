#pragma once
// What both report files show, in the order they show it.
#include <optional>
#include <string>
#include <vector>

#include "common/text/Language.h"
#include "informe/FleetTally.h"
#include "informe/Rooms.h"

namespace noctara::informe {

struct ReportOptions {
  Language language = Language::Spanish;
  std::optional<double> price;          // per kWh
  std::string currency = "€";           // the price's, as the page names it
  std::optional<double> co2;            // kilograms of CO2 per kWh
  std::optional<std::string> from, to;  // the period's days as given
  std::optional<RoomList> rooms;        // given with /salas=
};

// The sums of a group of PCs: the whole school, or one room.
struct Totals {
  int pcs = 0;
  int orders = 0;
  double hoursOff = 0;
  double kwh = 0;
  int hibernations = 0;  // with a session left open
  double hibernatedHours = 0;
  double hibernatedKwh = 0;
  int trialOrders = 0;
  double trialKwh = 0;
  int warnings = 0;
  int errors = 0;
  int implausible = 0;
  int neverOff = 0;
  // Both ways of saving, which money and carbon are counted on.
  double SavedKwh() const { return kwh + hibernatedKwh; }
};

struct PcLine {
  const PcTally* pc;
  std::string room;  // empty: no room
};

struct RoomTotals {
  std::string name;  // empty: the PCs in no room
  Totals totals;
};

// A reason that kept a PC on, and for how long.
struct HeldOn {
  const PcTally* pc;
  std::string reason;
  double hours;
};

struct ReportContent {
  std::vector<PcLine> pcs;  // of the period, by name
  Totals totals;
  std::vector<RoomTotals> rooms;         // by name, the PCs in no room last
  std::vector<HeldOn> heldOn;            // the longest first
  std::vector<const PcTally*> neverOff;  // no order nor hibernation while they report
  std::vector<const PcTally*> silent;    // no event in the last 7 days of the period
};

ReportContent ContentOf(const FleetTally& tally, const std::optional<RoomList>& rooms);

// A PC that was never switched off nor hibernated while it reported.
bool NeverOff(const PcTally& pc);

}  // namespace noctara::informe

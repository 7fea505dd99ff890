#pragma once
// What both report files show, in the order they show it.
#include <optional>
#include <string>
#include <vector>

#include "common/text/Language.h"
#include "informe/FleetTally.h"

namespace noctara::informe {

struct ReportOptions {
  Language language = Language::Spanish;
  std::optional<double> price;          // per kWh
  std::optional<std::string> from, to;  // the period's days as given
};

struct Totals {
  int pcs = 0;
  int orders = 0;
  double hoursOff = 0;
  double kwh = 0;
  int trialOrders = 0;
  double trialKwh = 0;
  int warnings = 0;
  int errors = 0;
  int implausible = 0;
};

struct ReportContent {
  std::vector<const PcTally*> pcs;  // of the period, by name
  Totals totals;
  std::vector<const PcTally*> neverOff;  // no order while they report
  std::vector<const PcTally*> silent;    // no event in the last 7 days of the period
};

ReportContent ContentOf(const FleetTally& tally);

}  // namespace noctara::informe

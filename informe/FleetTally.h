#pragma once
// The report's sums, built one event at a time: per PC and per week, never per event, so that its
// memory grows with the school and not with the export.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/system/EventExport.h"
#include "informe/RecordRuns.h"

namespace noctara::informe {

inline constexpr const char* kServiceSource = "NoctaraQLM";
// The draw the service takes when none is set, for PCs in trial mode that never report theirs.
inline constexpr int kDefaultWatts = 60;

struct Period {
  std::optional<std::int64_t> from;  // first second counted
  std::optional<std::int64_t> to;    // first second no longer counted
};

struct PcTally {
  std::string name;
  std::int64_t lastEvent = 0;  // the latest event in the period, seconds since 1970 (UTC)
  int orders = 0;
  double hoursOff = 0;
  double kwh = 0;
  int watts = 0;  // as the PC last reported them; 0 when it never did
  int trialOrders = 0;
  double trialHours = 0;
  double trialKwh = 0;
  int warnings = 0;
  int errors = 0;
  int implausible = 0;   // events with values the service never writes: left out of the sums
  int hibernations = 0;  // hibernated with a user's session left open
  double hibernatedHours = 0;
  double hibernatedKwh = 0;
  // Why it stayed on: by the reason's words, the hours from the reason's first event to the order,
  // the hibernation or the PC's next start.
  std::map<std::string, double> busyHours;
  bool inPeriod = false;  // it has events in the period
  // Not shown: the events already seen, and a trial order waiting for the PC's next event.
  RecordRuns seen;
  std::optional<std::int64_t> pendingTrialOrder;
  std::optional<std::int64_t> lastOrder;          // the PC's latest shutdown order, for the next saving
  std::optional<std::int64_t> lastHibernation;    // likewise for the next wake from hibernation
  std::map<std::string, std::int64_t> busySince;  // the reasons holding it on now
  std::int64_t latestSeen = 0;                    // its latest event, in the period or not
};

struct Skipped {
  long long otherSources = 0;
  long long notOurs = 0;
  long long duplicates = 0;
};

class FleetTally {
 public:
  explicit FleetTally(Period period) : period_(period) {}
  void Add(const sys::ExportedEvent& event);
  // Once every event is in: a reason still holding a PC counts up to the PC's latest event.
  void Close();

  // By the PC's name in capitals, so that one PC written two ways is one.
  const std::map<std::string, PcTally>& Pcs() const { return pcs_; }
  const std::map<std::int64_t, double>& KwhByWeek() const { return kwhByWeek_; }
  const Skipped& SkippedEvents() const { return skipped_; }
  // The end of the period: its last day's end, or else the latest event of the service.
  std::optional<std::int64_t> PeriodEnd() const;

 private:
  bool InPeriod(std::int64_t when) const;
  void ReleaseBusyReasons(PcTally& pc, std::int64_t when);

  Period period_;
  std::map<std::string, PcTally> pcs_;
  std::map<std::int64_t, double> kwhByWeek_;
  Skipped skipped_;
  std::optional<std::int64_t> latest_;
};

}  // namespace noctara::informe

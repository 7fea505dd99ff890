#include "informe/RecordRuns.h"

#include <algorithm>

namespace noctara::informe {

bool RecordRuns::Note(std::uint64_t record, std::int64_t time) {
  for (const Run& run : runs_) {
    if (record >= run.firstRecord && record <= run.lastRecord && time >= run.firstTime && time <= run.lastTime) {
      return false;
    }
  }
  // The run it continues: one whose numbers it follows, the one it follows in time first (a log
  // cleared since has a later run of lower numbers), else the one of the highest numbers (a clock
  // put back gives an earlier time, and no new run).
  Run* continued = nullptr;
  bool followsInTime = false;
  for (Run& run : runs_) {
    if (run.lastRecord >= record) continue;
    const bool follows = run.lastTime <= time;
    if (continued == nullptr || (follows && !followsInTime) ||
        (follows == followsInTime &&
         (follows ? run.lastTime > continued->lastTime : run.lastRecord > continued->lastRecord))) {
      continued = &run;
      followsInTime = follows;
    }
  }
  if (continued == nullptr) {
    runs_.push_back({record, record, time, time});
    return true;
  }
  continued->lastRecord = record;
  continued->firstTime = std::min(continued->firstTime, time);
  continued->lastTime = std::max(continued->lastTime, time);
  return true;
}

}  // namespace noctara::informe

#pragma once
// The events already seen from one PC, as runs: each run a span of record numbers and a span of
// times. A PC's numbers start again when its log is cleared or it is re-imaged under the same name,
// so a number alone does not make a repeat; and other programs' events take the numbers between
// ours, so the numbers seen are never kept one by one. Only an event inside both spans of a run is
// a repeat (the same event in two exports that overlap); memory grows with the runs (a cleared log,
// an export out of order), never with the events.
#include <cstdint>
#include <vector>

namespace noctara::informe {

class RecordRuns {
 public:
  // True when the event is new (and now noted); false when it is a repeat.
  bool Note(std::uint64_t record, std::int64_t time);
  std::size_t RunCount() const { return runs_.size(); }

 private:
  struct Run {
    std::uint64_t firstRecord, lastRecord;
    std::int64_t firstTime, lastTime;
  };
  std::vector<Run> runs_;
};

}  // namespace noctara::informe

#pragma once
// The record numbers already seen from one PC, kept as ranges: a PC's events carry consecutive
// numbers, so a year of them is a handful of ranges, and an event seen twice (two exports that
// overlap) is found without keeping every number.
#include <cstdint>
#include <map>

namespace noctara::informe {

class RecordRanges {
 public:
  // True when the number is new (and now noted); false when it was seen before.
  bool Note(std::uint64_t record);
  std::size_t RangeCount() const { return ranges_.size(); }

 private:
  std::map<std::uint64_t, std::uint64_t> ranges_;  // first -> last, apart and not touching
};

}  // namespace noctara::informe

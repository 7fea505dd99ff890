#include "informe/RecordRanges.h"

namespace noctara::informe {

bool RecordRanges::Note(std::uint64_t record) {
  auto after = ranges_.upper_bound(record);  // the first range starting after the number
  if (after != ranges_.begin()) {
    auto before = std::prev(after);
    if (record <= before->second) return false;
    if (before->second + 1 == record) {
      before->second = record;
      if (after != ranges_.end() && after->first == record + 1) {
        before->second = after->second;
        ranges_.erase(after);
      }
      return true;
    }
  }
  if (after != ranges_.end() && after->first == record + 1) {
    const std::uint64_t last = after->second;
    ranges_.erase(after);
    ranges_.emplace(record, last);
    return true;
  }
  ranges_.emplace(record, record);
  return true;
}

}  // namespace noctara::informe

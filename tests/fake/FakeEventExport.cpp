#include "tests/fake/FakeEventExport.h"

namespace noctara::fake {

sys::ExportReading FakeEventExport::ReadExport(const std::string& path,
                                               const std::function<void(const sys::ExportedEvent&)>& onEvent) {
  ++readings;
  const auto found = exports.find(path);
  if (found == exports.end()) return sys::ExportReading::Missing;
  // A cut-off file is refused before its first event, as the real reader checks its end first.
  if (found->second.ending == sys::ExportReading::CutOff) return sys::ExportReading::CutOff;
  for (const sys::ExportedEvent& event : found->second.events) onEvent(event);
  return found->second.ending;
}

}  // namespace noctara::fake

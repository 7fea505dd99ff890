#pragma once
// Exports of events by path: the events a reader would hand over, and how the reading ends. A
// reading that ends badly hands over its events first, as a real reader does up to the fault.
#include <map>
#include <string>
#include <vector>

#include "common/system/EventExport.h"

namespace noctara::fake {

class FakeEventExport : public sys::EventExport {
 public:
  struct Export {
    std::vector<sys::ExportedEvent> events;
    sys::ExportReading ending = sys::ExportReading::Whole;
  };
  std::map<std::string, Export> exports;  // by path as given
  int readings = 0;

  sys::ExportReading ReadExport(const std::string& path,
                                const std::function<void(const sys::ExportedEvent&)>& onEvent) override;
};

}  // namespace noctara::fake

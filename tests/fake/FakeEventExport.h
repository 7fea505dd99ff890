#pragma once
// Exports of events by path, their nodes handed to the walk as a pull reader would hand them: an
// export given as events (each written as Windows writes an <Event>, then the ending asked for), or
// as the text of a small XML file. A reading that ends badly hands over its events first, as a real
// reader does up to the fault.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/system/EventExport.h"

namespace noctara::fake {

class FakeEventExport : public sys::EventExport {
 public:
  struct Export {
    std::vector<sys::ExportedEvent> events;
    sys::ExportReading ending = sys::ExportReading::Whole;
    std::optional<std::string> xml;  // the file's text, in place of the events
  };
  std::map<std::string, Export> exports;  // by path as given
  int readings = 0;

  sys::ExportReading ReadExport(const std::string& path, const sys::ExportWalk& walk) override;
};

}  // namespace noctara::fake

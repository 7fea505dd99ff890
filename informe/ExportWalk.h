#pragma once
// The walk of an export's nodes: each <Event> under the root gathered into the parts the report
// reads, and handed over once its end is read; anything else where events should be is no export.
#include <functional>
#include <string>

#include "common/system/EventExport.h"

namespace noctara::informe {

sys::ExportReading WalkEvents(sys::XmlPullReader& nodes, const std::string& root,
                              const std::function<void(const sys::ExportedEvent&)>& onEvent);

}  // namespace noctara::informe

#include "service/ServiceEventLog.h"

#include "common/RegistrySchema.h"

namespace noctara {

void ServiceEventLog::Write(const std::string& text, EventType type) {
  const sys::Handle source = system_.eventLog.RegisterEventSource(schema::kServiceName);
  if (source == sys::kNoHandle) return;
  system_.eventLog.ReportEvent(source, type, 0, 1, {text});
  system_.eventLog.DeregisterEventSource(source);
}

}  // namespace noctara

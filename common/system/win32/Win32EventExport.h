#pragma once
// Exports of events read with the platform's XmlLite, loaded from the system folder when first
// needed (the import library is not shipped with MinGW, and Windows XP lacks the DLL).
#include "common/system/EventExport.h"

namespace noctara::win32 {

class Win32EventExport : public sys::EventExport {
 public:
  sys::ExportReading ReadExport(const std::string& path,
                                const std::function<void(const sys::ExportedEvent&)>& onEvent) override;
  // A reading was abandoned as hung: its thread may still run, so the program ends with
  // EndProcessNow rather than through the runtime's exit, which a hung thread can hold up.
  bool ReaderLeftRunning() const { return readerLeftRunning_; }

 private:
  bool readerLeftRunning_ = false;
};

}  // namespace noctara::win32

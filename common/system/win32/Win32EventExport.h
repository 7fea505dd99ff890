#pragma once
// Exports of events read with the platform's XmlLite, loaded from the system folder when first
// needed (the import library is not shipped with MinGW, and Windows XP lacks the DLL): the file's
// end checked, a UTF-16 file handed to the reader as UTF-8, events without a root given one, and
// the walk run on a thread of its own, abandoned when the reader stops making headway.
#include "common/system/EventExport.h"

namespace noctara::win32 {

class Win32EventExport : public sys::EventExport {
 public:
  sys::ExportReading ReadExport(const std::string& path, const sys::ExportWalk& walk) override;
  // A reading was abandoned as hung: its thread may still run, so the program ends with
  // EndProcessNow rather than through the runtime's exit, which a hung thread can hold up.
  bool ReaderLeftRunning() const { return readerLeftRunning_; }

 private:
  bool readerLeftRunning_ = false;
};

}  // namespace noctara::win32

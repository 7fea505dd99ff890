#pragma once
// An export of event-log entries as XML, the forms `wevtutil qe ... /f:xml` writes: a root element of
// any name (`/e:ROOT`) holding one <Event> per entry, or, without `/e:`, the <Event> elements alone.
// The system opens it and hands its nodes, one at a time, to a walk of the caller's, so that a year
// of a whole school never has to fit in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/system/XmlPullReader.h"

namespace noctara::sys {

// The parts of an event a report needs, as Windows renders them: what a walk of an export's nodes
// gathers of each <Event>.
struct ExportedEvent {
  std::string provider;           // System/Provider@Name
  std::uint32_t eventId = 0;      // System/EventID
  std::uint32_t level = 0;        // System/Level: 2 error, 3 warning, 4 information
  std::string systemTime;         // System/TimeCreated@SystemTime, UTC: 2026-10-05T07:00:00.000Z
  std::uint64_t recordId = 0;     // System/EventRecordID, counted per PC and log
  std::string computer;           // System/Computer
  std::vector<std::string> data;  // EventData/Data, the insertion strings
  std::string message;            // RenderingInfo/Message, in forwarded events without insertion strings
};

enum class ExportReading {
  Whole,              // every event was handed over
  Missing,            // no such file, or it cannot be opened
  NotAnExport,        // not XML, or elements other than <Event> where the events should be
  CutOff,             // the file does not end with the closing element of its root or last event
  Malformed,          // the XML breaks off or is wrong inside, or the reader went round in place
  ReaderUnavailable,  // the system has no XML reader (Windows XP without XmlLite)
  Stalled,            // the reader stopped making progress and was abandoned
};

// A walk of an export's nodes: given the name its root must have (the file's last closing element,
// or the one the system gives events without a root), it reads the nodes and says how the reading
// ended.
using ExportWalk = std::function<ExportReading(XmlPullReader& nodes, const std::string& root)>;

class EventExport {
 public:
  virtual ~EventExport() = default;
  // Runs walk over the nodes of the export at path, watched: a reader that stops making headway is
  // abandoned (Stalled). Before reading, the file must end with the closing element of its first
  // element, its root or, without one, an <Event> (blanks after it aside): a cut-off export is
  // refused unread, as are a device, a file that cannot be opened and a system without a reader.
  virtual ExportReading ReadExport(const std::string& path, const ExportWalk& walk) = 0;
};

}  // namespace noctara::sys

#pragma once
// An export of event-log entries as XML, the forms `wevtutil qe ... /f:xml` writes: a root element of
// any name (`/e:ROOT`) holding one <Event> per entry, or, without `/e:`, the <Event> elements alone. Read as a stream,
// one event at a time, so that a year of a whole school never has to fit in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace noctara::sys {

// The parts of an event a report needs, as Windows renders them.
struct ExportedEvent {
  std::string provider;           // System/Provider@Name
  std::uint32_t eventId = 0;      // System/EventID
  std::uint32_t level = 0;        // System/Level: 2 error, 3 warning, 4 information
  std::string systemTime;         // System/TimeCreated@SystemTime, UTC: 2026-10-05T07:00:00.000Z
  std::uint64_t recordId = 0;     // System/EventRecordID, counted per PC and log
  std::string computer;           // System/Computer
  std::vector<std::string> data;  // EventData/Data, the insertion strings
  std::string message;            // RenderingInfo/Message, in forwarded events
};

enum class ExportReading {
  Whole,              // every event was handed over
  Missing,            // no such file, or it cannot be opened
  NotAnExport,        // not XML, or elements other than <Event> where the events should be
  CutOff,             // the file does not end with the closing element of its root or last event
  Malformed,          // the XML breaks off or is wrong inside
  ReaderUnavailable,  // the system has no XML reader (Windows XP without XmlLite)
  Stalled,            // the reader stopped making progress and was abandoned
};

class EventExport {
 public:
  virtual ~EventExport() = default;
  // Hands each event of the export at path to onEvent, in the file's order. Before reading, the
  // file must end with the closing element of its first element, its root or, without one, an
  // <Event> (blanks after it aside): a cut-off export is refused unread.
  virtual ExportReading ReadExport(const std::string& path,
                                   const std::function<void(const ExportedEvent&)>& onEvent) = 0;
};

}  // namespace noctara::sys

#pragma once
// An export of event-log entries as XML, the form `wevtutil qe ... /e:ROOT /f:xml` writes: a root
// element holding one <Event> per entry. Read as a stream, one event at a time, so that a year of a
// whole school never has to fit in memory.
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
  NotAnExport,        // not XML, or its root element is another
  CutOff,             // the file does not end with the root's closing element
  Malformed,          // the XML breaks off or is wrong inside
  ReaderUnavailable,  // the system has no XML reader (Windows XP without XmlLite)
  Stalled,            // the reader stopped making progress and was abandoned
};

class EventExport {
 public:
  virtual ~EventExport() = default;
  // Hands each event of the export at path to onEvent, in the file's order. Before reading, the
  // file must end with </root> (blanks after it aside): a cut-off export is refused unread.
  virtual ExportReading ReadExport(const std::string& path, const std::string& root,
                                   const std::function<void(const ExportedEvent&)>& onEvent) = 0;
};

}  // namespace noctara::sys

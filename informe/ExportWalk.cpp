#include "informe/ExportWalk.h"

#include <cstdint>
#include <vector>

namespace noctara::informe {
namespace {

constexpr const char* kEvent = "Event";

// The elements of an event whose text the report reads, by their path under <Event>.
enum class Field { None, EventId, Level, RecordId, Computer, Data, Message };

Field FieldAt(const std::string& path) {
  if (path == "System/EventID") return Field::EventId;
  if (path == "System/Level") return Field::Level;
  if (path == "System/EventRecordID") return Field::RecordId;
  if (path == "System/Computer") return Field::Computer;
  if (path == "EventData/Data") return Field::Data;
  if (path == "RenderingInfo/Message") return Field::Message;
  return Field::None;
}

// The digits a number starts with; what follows them is left.
std::uint64_t Number(const std::string& text) {
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return value;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

void Store(Field field, std::string& text, sys::ExportedEvent& event) {
  switch (field) {
    case Field::EventId:
      event.eventId = static_cast<std::uint32_t>(Number(text));
      break;
    case Field::Level:
      event.level = static_cast<std::uint32_t>(Number(text));
      break;
    case Field::RecordId:
      event.recordId = Number(text);
      break;
    case Field::Computer:
      event.computer = std::move(text);
      break;
    case Field::Data:
      event.data.push_back(std::move(text));
      break;
    case Field::Message:
      event.message = std::move(text);
      break;
    case Field::None:
      break;
  }
  text.clear();
}

}  // namespace

sys::ExportReading WalkEvents(sys::XmlPullReader& nodes, const std::string& root,
                              const std::function<void(const sys::ExportedEvent&)>& onEvent) {
  int depth = 0;  // elements open: the root is 1, an event 2
  bool rootSeen = false;
  bool inEvent = false;
  std::string path;  // of the open elements under <Event>, joined with '/'
  std::vector<std::size_t> pathLengths;
  sys::ExportedEvent event;
  Field field = Field::None;
  std::string text;
  for (sys::XmlNode node = nodes.Next();; node = nodes.Next()) {
    switch (node) {
      case sys::XmlNode::End:
        if (!rootSeen) return sys::ExportReading::NotAnExport;
        return depth == 0 ? sys::ExportReading::Whole : sys::ExportReading::Malformed;
      case sys::XmlNode::Malformed:
        // Broken before a root was read: no XML at all, or text in its place.
        return rootSeen ? sys::ExportReading::Malformed : sys::ExportReading::NotAnExport;
      case sys::XmlNode::Element: {
        const std::string& local = nodes.LocalName();
        const bool empty = nodes.IsEmptyElement();
        if (depth == 0) {
          // The root the file ends with; whatever its name, it holds events and nothing else.
          if (rootSeen || local != root) return sys::ExportReading::NotAnExport;
          rootSeen = true;
          if (empty) return sys::ExportReading::Whole;  // <Eventos/>: an export of nothing
        } else if (depth == 1) {
          if (local != kEvent) return sys::ExportReading::NotAnExport;
          event = sys::ExportedEvent{};
          path.clear();
          pathLengths.clear();
          inEvent = !empty;
        } else if (inEvent) {
          pathLengths.push_back(path.size());
          if (!path.empty()) path += '/';
          path += local;
          if (path == "System/Provider") nodes.Attribute("Name", &event.provider);
          if (path == "System/TimeCreated") nodes.Attribute("SystemTime", &event.systemTime);
          field = FieldAt(path);
          text.clear();
          if (empty) {
            if (field == Field::Data) event.data.emplace_back();
            field = Field::None;
            path.resize(pathLengths.back());
            pathLengths.pop_back();
          }
        }
        if (!empty) ++depth;
        break;
      }
      case sys::XmlNode::Text:
      case sys::XmlNode::Whitespace:
        if (field != Field::None) {
          nodes.AppendText(&text);
        } else if (node == sys::XmlNode::Text && depth <= 1) {
          return sys::ExportReading::NotAnExport;  // text beside the events
        }
        break;
      case sys::XmlNode::EndElement:
        if (depth == 0) return sys::ExportReading::Malformed;
        --depth;
        if (inEvent && depth >= 2 && !pathLengths.empty()) {
          Store(field, text, event);
          field = Field::None;
          path.resize(pathLengths.back());
          pathLengths.pop_back();
        } else if (inEvent && depth == 1) {
          if (!nodes.Hand([&] { onEvent(event); })) return sys::ExportReading::Stalled;
          inEvent = false;
        }
        break;
    }
  }
}

}  // namespace noctara::informe

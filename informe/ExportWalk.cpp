#include "informe/ExportWalk.h"

#include <cstdint>

namespace noctara::informe {
namespace {

constexpr const char* kEvent = "Event";

// The parts of an event the report reads: under <System>, <EventData> and <RenderingInfo>, the
// elements whose text it keeps. Names are compared one level at a time, never joined into paths:
// an export has dozens of elements an event, and this walk is most of the report's time.
enum class Section { Other, System, EventData, RenderingInfo };
enum class Field { None, Provider, TimeCreated, EventId, Level, RecordId, Computer, Data, Message };

Section SectionOf(const std::string& name) {
  if (name == "System") return Section::System;
  if (name == "EventData") return Section::EventData;
  if (name == "RenderingInfo") return Section::RenderingInfo;
  return Section::Other;
}

Field FieldOf(Section section, const std::string& name) {
  switch (section) {
    case Section::System:
      if (name == "Provider") return Field::Provider;
      if (name == "TimeCreated") return Field::TimeCreated;
      if (name == "EventID") return Field::EventId;
      if (name == "Level") return Field::Level;
      if (name == "EventRecordID") return Field::RecordId;
      if (name == "Computer") return Field::Computer;
      return Field::None;
    case Section::EventData:
      return name == "Data" ? Field::Data : Field::None;
    case Section::RenderingInfo:
      return name == "Message" ? Field::Message : Field::None;
    default:
      return Field::None;
  }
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
    default:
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
  int level = 0;  // elements open under <Event>
  Section section = Section::Other;
  Field field = Field::None;
  sys::ExportedEvent event;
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
        const bool empty = nodes.IsEmptyElement();
        if (depth == 0) {
          // The root the file ends with; whatever its name, it holds events and nothing else.
          if (rootSeen || nodes.LocalName() != root) return sys::ExportReading::NotAnExport;
          rootSeen = true;
          if (empty) return sys::ExportReading::Whole;  // <Eventos/>: an export of nothing
        } else if (depth == 1) {
          if (nodes.LocalName() != kEvent) return sys::ExportReading::NotAnExport;
          event = sys::ExportedEvent{};
          inEvent = !empty;
          level = 0;
        } else if (inEvent && ++level <= 2) {
          if (level == 1) {
            section = SectionOf(nodes.LocalName());
          } else {
            field = FieldOf(section, nodes.LocalName());
            text.clear();
            if (field == Field::Provider) nodes.Attribute("Name", &event.provider);
            if (field == Field::TimeCreated) nodes.Attribute("SystemTime", &event.systemTime);
            // The rendered message only stands in for insertion strings an event lacks.
            if (field == Field::Message && !event.data.empty()) field = Field::None;
          }
          if (empty) {
            if (level == 2) Store(field, text, event);
            field = Field::None;
            --level;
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
        if (inEvent && depth >= 2) {
          if (level == 2) Store(field, text, event);
          if (level <= 2) field = Field::None;
          --level;
        } else if (inEvent && depth == 1) {
          if (!nodes.Hand([&] { onEvent(event); })) return sys::ExportReading::Stalled;
          inEvent = false;
        }
        break;
    }
  }
}

}  // namespace noctara::informe

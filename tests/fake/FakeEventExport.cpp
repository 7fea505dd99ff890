#include "tests/fake/FakeEventExport.h"

#include "common/windows/ExportEnd.h"
#include "tests/fake/FakeXmlNodes.h"

namespace noctara::fake {
namespace {

constexpr const char* kGivenRoot = "Eventos";

FakeXmlNode Start(const std::string& name, std::map<std::string, std::string> attributes = {}, bool empty = false) {
  return {sys::XmlNode::Element, name, empty, std::move(attributes), ""};
}
FakeXmlNode End(const std::string& name) { return {sys::XmlNode::EndElement, name, false, {}, ""}; }

// <name>text</name>
void Leaf(std::vector<FakeXmlNode>& nodes, const std::string& name, const std::string& text) {
  nodes.push_back(Start(name));
  if (!text.empty()) nodes.push_back({sys::XmlNode::Text, "", false, {}, text});
  nodes.push_back(End(name));
}

void EventNodes(const sys::ExportedEvent& event, std::vector<FakeXmlNode>& nodes) {
  nodes.push_back(Start("Event", {{"xmlns", "http://schemas.microsoft.com/win/2004/08/events/event"}}));
  nodes.push_back(Start("System"));
  nodes.push_back(Start("Provider", {{"Name", event.provider}}, true));
  Leaf(nodes, "EventID", std::to_string(event.eventId));
  Leaf(nodes, "Level", std::to_string(event.level));
  nodes.push_back(Start("TimeCreated", {{"SystemTime", event.systemTime}}, true));
  Leaf(nodes, "EventRecordID", std::to_string(event.recordId));
  Leaf(nodes, "Computer", event.computer);
  nodes.push_back(End("System"));
  nodes.push_back(Start("EventData"));
  for (const std::string& data : event.data) Leaf(nodes, "Data", data);
  nodes.push_back(End("EventData"));
  if (!event.message.empty()) {
    nodes.push_back(Start("RenderingInfo"));
    Leaf(nodes, "Message", event.message);
    nodes.push_back(End("RenderingInfo"));
  }
  nodes.push_back(End("Event"));
}

}  // namespace

sys::ExportReading FakeEventExport::ReadExport(const std::string& path, const sys::ExportWalk& walk) {
  ++readings;
  const auto found = exports.find(path);
  if (found == exports.end()) return sys::ExportReading::Missing;
  const Export& file = found->second;
  // Refused before the first event, as the real reader opens the file and checks the system and the
  // file's end first.
  if (file.ending == sys::ExportReading::Missing || file.ending == sys::ExportReading::CutOff ||
      file.ending == sys::ExportReading::ReaderUnavailable) {
    return file.ending;
  }
  if (file.xml) {
    const std::optional<std::string> closing = ClosingElementAtEnd(*file.xml);
    if (!closing) return sys::ExportReading::CutOff;
    const bool givenRoot = *closing == "Event";
    FakeXmlNodes nodes(NodesOfXml(givenRoot ? "<" + std::string(kGivenRoot) + ">" + *file.xml + "</" + kGivenRoot + ">"
                                            : *file.xml));
    return walk(nodes, givenRoot ? kGivenRoot : *closing);
  }
  std::vector<FakeXmlNode> nodes = {Start(kGivenRoot)};
  for (const sys::ExportedEvent& event : file.events) EventNodes(event, nodes);
  switch (file.ending) {
    case sys::ExportReading::Malformed:
      nodes.push_back({sys::XmlNode::Malformed, "", false, {}, ""});
      break;
    case sys::ExportReading::NotAnExport:
      nodes.push_back(Start("Otra", {}, true));
      break;
    default:
      nodes.push_back(End(kGivenRoot));
      nodes.push_back({sys::XmlNode::End, "", false, {}, ""});
  }
  FakeXmlNodes reader(nodes);
  const sys::ExportReading walked = walk(reader, kGivenRoot);
  // A watchdog gives up on a reader only after it has handed over what it read.
  return file.ending == sys::ExportReading::Stalled ? sys::ExportReading::Stalled : walked;
}

}  // namespace noctara::fake

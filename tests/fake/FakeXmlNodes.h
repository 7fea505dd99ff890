#pragma once
// A document's nodes as a pull reader hands them over, fed from a list (or read from a small XML
// text by a reader of the few forms an export uses: tags with quoted attributes, empty elements, text
// with the five entities, CDATA, declarations and comments passed over).
#include <map>
#include <string>
#include <vector>

#include "common/system/XmlPullReader.h"

namespace noctara::fake {

struct FakeXmlNode {
  sys::XmlNode kind = sys::XmlNode::End;
  std::string name;  // of an element or end element
  bool empty = false;
  std::map<std::string, std::string> attributes;
  std::string text;
};

// The nodes of text, ending with End, or with Malformed where it stops making sense.
std::vector<FakeXmlNode> NodesOfXml(const std::string& text);

class FakeXmlNodes : public sys::XmlPullReader {
 public:
  explicit FakeXmlNodes(std::vector<FakeXmlNode> nodes) : nodes_(std::move(nodes)) {}
  sys::XmlNode Next() override;
  const std::string& LocalName() override { return Current().name; }
  bool IsEmptyElement() override { return Current().empty; }
  bool Attribute(const char* name, std::string* value) override;
  void AppendText(std::string* text) override { *text += Current().text; }
  bool Hand(const std::function<void()>& give) override;

  bool abandoned = false;  // as a watchdog would have it: nothing is handed over any more

 private:
  const FakeXmlNode& Current() const { return nodes_[at_ - 1]; }
  std::vector<FakeXmlNode> nodes_;
  std::size_t at_ = 0;
};

}  // namespace noctara::fake

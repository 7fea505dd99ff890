#include "tests/fake/FakeXmlNodes.h"

namespace noctara::fake {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text with its entities replaced; false for an entity it does not know.
bool Unescaped(const std::string& text, std::string* plain) {
  static const std::map<std::string, char> kEntities = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      *plain += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    if (end == std::string::npos) return false;
    const auto found = kEntities.find(text.substr(i + 1, end - i - 1));
    if (found == kEntities.end()) return false;
    *plain += found->second;
    i = end;
  }
  return true;
}

std::string WithoutPrefix(const std::string& name) {
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

// A start tag's inside, after its '<': name, attributes, and whether it closes itself.
bool ReadTag(const std::string& inside, FakeXmlNode* node) {
  std::size_t at = 0;
  while (at < inside.size() && !IsBlank(inside[at]) && inside[at] != '/') ++at;
  node->name = WithoutPrefix(inside.substr(0, at));
  if (node->name.empty()) return false;
  for (;;) {
    while (at < inside.size() && IsBlank(inside[at])) ++at;
    if (at == inside.size()) return true;
    if (inside[at] == '/' && at + 1 == inside.size()) {
      node->empty = true;
      return true;
    }
    const std::size_t equals = inside.find('=', at);
    if (equals == std::string::npos || equals + 1 >= inside.size()) return false;
    const char quote = inside[equals + 1];
    const std::size_t close = inside.find(quote, equals + 2);
    if ((quote != '"' && quote != '\'') || close == std::string::npos) return false;
    std::string value;
    if (!Unescaped(inside.substr(equals + 2, close - equals - 2), &value)) return false;
    node->attributes[WithoutPrefix(inside.substr(at, equals - at))] = value;
    at = close + 1;
  }
}

}  // namespace

std::vector<FakeXmlNode> NodesOfXml(const std::string& text) {
  std::vector<FakeXmlNode> nodes;
  std::vector<std::string> open;
  const auto broken = [&nodes] {
    nodes.push_back({sys::XmlNode::Malformed, "", false, {}, ""});
    return nodes;
  };
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '<') {
      const std::size_t end = std::min(text.find('<', at), text.size());
      FakeXmlNode node;
      if (!Unescaped(text.substr(at, end - at), &node.text)) return broken();
      bool blank = true;
      for (const char c : node.text) blank = blank && IsBlank(c);
      node.kind = blank ? sys::XmlNode::Whitespace : sys::XmlNode::Text;
      // Blanks outside the root are no node.
      if (!(blank && open.empty())) nodes.push_back(node);
      at = end;
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      const std::size_t end = text.find("]]>", at);
      if (end == std::string::npos) return broken();
      nodes.push_back({sys::XmlNode::Text, "", false, {}, text.substr(at + 9, end - at - 9)});
      at = end + 3;
    } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 4, "<!--") == 0) {
      const std::size_t end = text.find(text[at + 1] == '?' ? "?>" : "-->", at);
      if (end == std::string::npos) return broken();
      at = end + (text[at + 1] == '?' ? 2 : 3);
    } else {
      const std::size_t end = text.find('>', at);
      if (end == std::string::npos) return broken();
      FakeXmlNode node;
      if (text[at + 1] == '/') {
        node.kind = sys::XmlNode::EndElement;
        node.name = WithoutPrefix(text.substr(at + 2, end - at - 2));
        if (open.empty() || open.back() != node.name) return broken();
        open.pop_back();
      } else {
        node.kind = sys::XmlNode::Element;
        if (!ReadTag(text.substr(at + 1, end - at - 1), &node)) return broken();
        if (!node.empty) open.push_back(node.name);
      }
      nodes.push_back(node);
      at = end + 1;
    }
  }
  if (!open.empty()) return broken();
  nodes.push_back({sys::XmlNode::End, "", false, {}, ""});
  return nodes;
}

sys::XmlNode FakeXmlNodes::Next() {
  if (at_ < nodes_.size()) ++at_;
  return at_ == 0 || at_ > nodes_.size() ? sys::XmlNode::End : Current().kind;
}

bool FakeXmlNodes::Attribute(const char* name, std::string* value) {
  const auto found = Current().attributes.find(name);
  if (found == Current().attributes.end()) return false;
  *value = found->second;
  return true;
}

bool FakeXmlNodes::Hand(const std::function<void()>& give) {
  if (abandoned) return false;
  give();
  return true;
}

}  // namespace noctara::fake

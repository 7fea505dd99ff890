#pragma once
// An XML document read one node at a time: the caller asks for the next node and reads only what it
// needs of it (its name, an attribute, its text), so that a reader over a large file keeps nothing
// but the node it stands on.
#include <functional>
#include <string>

namespace noctara::sys {

enum class XmlNode {
  Element,     // a start tag, or an empty element (<Data/>)
  EndElement,  // an end tag; an empty element has none
  Text,        // character data, CDATA included
  Whitespace,  // blanks between elements
  End,         // the document ended well-formed
  Malformed,   // the document is broken at this point (or the reader went round in place)
};

class XmlPullReader {
 public:
  virtual ~XmlPullReader() = default;
  // Declarations, comments and processing instructions are passed over.
  virtual XmlNode Next() = 0;
  // Of the element or end element just read: its name without a prefix, in UTF-8.
  virtual const std::string& LocalName() = 0;
  virtual bool IsEmptyElement() = 0;
  // Of the element just read: the value of the attribute of that name (without a prefix).
  virtual bool Attribute(const char* name, std::string* value) = 0;
  // Of the text or blanks just read, added to text in UTF-8.
  virtual void AppendText(std::string* text) = 0;
  // Runs give, unless the reading has been abandoned as hung; never while it is being abandoned, so
  // that nothing reaches a caller that has moved on. False when it has been.
  virtual bool Hand(const std::function<void()>& give) = 0;
};

}  // namespace noctara::sys

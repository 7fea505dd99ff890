#pragma once
// Whether the last bytes of an XML export are its root's closing element: a file cut off while it
// was written or copied lacks it, and some XML readers wait for the rest of it for ever.
#include <string>

namespace noctara {

// tail: the file's last bytes (at least the closing element and the blanks after it).
bool EndsWithClosingElement(const std::string& tail, const std::string& root);

}  // namespace noctara

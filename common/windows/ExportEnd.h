#pragma once
// The last bytes of an XML export: a file cut off while it was written or copied does not end with
// a closing element, and some XML readers wait for the rest of it for ever. An export ends with its
// root's closing element (`wevtutil qe ... /e:NAME` writes any name) or, written without a root,
// with its last event's.
#include <optional>
#include <string>

namespace noctara {

// tail: the file's last bytes (at least the closing element and the blanks after it). The name in
// the closing element the file ends with ("Eventos" for "...</Eventos>\r\n"); nothing when it ends
// otherwise.
std::optional<std::string> ClosingElementAtEnd(const std::string& tail);

}  // namespace noctara

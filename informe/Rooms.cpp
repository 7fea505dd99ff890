#include "informe/Rooms.h"

#include <vector>

#include "common/text/Text.h"

namespace noctara::informe {
namespace {

// The fields of one line: semicolons between them, a field in quotes may hold one, its quotes doubled.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Without the blanks, tabs and line ends around it (a file saved on Windows ends its lines in CRLF).
std::string Stripped(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<RoomList> RoomList::Read(const std::string& text, int* badLine) {
  RoomList list;
  std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  for (int number = 1; at <= text.size(); ++number) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = Stripped(text.substr(at, end - at));
    at = end + 1;
    if (line.empty()) continue;
    const std::vector<std::string> fields = Fields(line);
    const std::string pc = fields.size() == 2 ? ShortName(Stripped(fields[0])) : std::string();
    if (pc.empty() || Stripped(fields[1]).empty()) {
      *badLine = number;
      return std::nullopt;
    }
    list.rooms_[AsciiUpper(pc)] = Stripped(fields[1]);
  }
  return list;
}

std::string RoomList::RoomOf(const std::string& computer) const {
  const auto found = rooms_.find(AsciiUpper(ShortName(computer)));
  return found == rooms_.end() ? std::string() : found->second;
}

std::string ShortName(const std::string& computer) { return computer.substr(0, computer.find('.')); }

std::string RoomOf(const std::string& computer, const std::optional<RoomList>& list) {
  if (list) return list->RoomOf(computer);
  const std::string name = ShortName(computer);
  const std::size_t hyphen = name.rfind('-');
  return hyphen == std::string::npos ? std::string() : name.substr(0, hyphen);
}

}  // namespace noctara::informe

#include "common/windows/ExportEnd.h"

namespace noctara {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The characters XML allows in a name, as far as an export's names go (any byte above ASCII is
// taken as part of a name in UTF-8).
bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::optional<std::string> ClosingElementAtEnd(const std::string& tail) {
  std::size_t end = tail.size();
  while (end > 0 && Blank(tail[end - 1])) --end;
  // "</root>" or "</root  >": XML allows blanks before the closing bracket.
  if (end == 0 || tail[end - 1] != '>') return std::nullopt;
  std::size_t nameEnd = end - 1;
  while (nameEnd > 0 && Blank(tail[nameEnd - 1])) --nameEnd;
  std::size_t nameStart = nameEnd;
  while (nameStart > 0 && NameCharacter(tail[nameStart - 1])) --nameStart;
  if (nameStart == nameEnd || nameStart < 2 || tail.compare(nameStart - 2, 2, "</") != 0) return std::nullopt;
  const char first = tail[nameStart];
  if ((first >= '0' && first <= '9') || first == '-' || first == '.') return std::nullopt;
  return tail.substr(nameStart, nameEnd - nameStart);
}

}  // namespace noctara

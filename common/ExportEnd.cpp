#include "common/ExportEnd.h"

namespace noctara {

bool EndsWithClosingElement(const std::string& tail, const std::string& root) {
  std::size_t end = tail.size();
  while (end > 0 && (tail[end - 1] == ' ' || tail[end - 1] == '\t' || tail[end - 1] == '\r' || tail[end - 1] == '\n')) {
    --end;
  }
  const std::string closing = "</" + root;
  // "</root>" or "</root  >": XML allows blanks before the closing bracket.
  if (end == 0 || tail[end - 1] != '>') return false;
  std::size_t at = end - 1;
  while (at > 0 && (tail[at - 1] == ' ' || tail[at - 1] == '\t' || tail[at - 1] == '\r' || tail[at - 1] == '\n')) --at;
  return at >= closing.size() && tail.compare(at - closing.size(), closing.size(), closing) == 0;
}

}  // namespace noctara

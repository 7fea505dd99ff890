#include "common/RunLog.h"

#include <cstdint>
#include <vector>

namespace noctara {

bool RunLog::Add(const std::string& line) {
  if (path_.empty()) return true;
  text_ += line + "\r\n";
  return system_.files.WriteFile(path_, std::vector<std::uint8_t>(text_.begin(), text_.end()));
}

}  // namespace noctara

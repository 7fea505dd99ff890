#pragma once
// Writing the report's files so that they replace the previous ones together or not at all.
#include <string>
#include <utility>
#include <vector>

#include "common/system/Files.h"

namespace noctara::informe {

// Each (path, content) written beside its place first; the previous files are moved aside and
// dropped only once every new one has taken its place, and put back when one cannot. A folder or a
// read-only file in a file's place, or two paths naming one file, fail. On failure, failed names
// the path at fault.
bool WriteReplacing(sys::Files& files, const std::vector<std::pair<std::string, std::string>>& outputs,
                    std::string* failed);

}  // namespace noctara::informe

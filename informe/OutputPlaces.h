#pragma once
// Whether the report's files would destroy the export or each other: the paths are compared as the
// files they lead to (the file layer's identity), never as spelled, so that "eventos.xml",
// ".\EVENTOS.XML" and a second name of the same file are one. A file not yet there is its
// folder's identity and its name.
#include <optional>
#include <string>
#include <vector>

#include "common/system/Files.h"

namespace noctara::informe {

// The first output that is the export or the output before it; nothing when all are apart.
// The first output that is one of the inputs (the export, the list of rooms) or the output before
// it; nothing when all are apart.
std::optional<std::string> OutputThatClashes(sys::Files& files, const std::vector<std::string>& inputs,
                                             const std::string& html, const std::string& csv);

}  // namespace noctara::informe

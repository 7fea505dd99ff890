#pragma once
// Whether some program holds a named mutex, asked without creating it: another program may wait
// for the name to be free, and a mutex of ours by that name would keep it taken.
#include <string>

#include "common/system/System.h"

namespace noctara {

// Opened for SYNCHRONIZE alone and closed again: there when it opens, and there too when it
// refuses that access (its access list keeps us out, but the name is taken); missing on
// ERROR_FILE_NOT_FOUND and on every other failure, which tells nothing of it.
bool NamedMutexExists(sys::Processes& processes, const std::string& name);

}  // namespace noctara

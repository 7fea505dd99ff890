#pragma once
// Which program the service starts for the configured shutdown command. The service runs as the
// system account, so the program must not be one that a user can put in its way: a bare name is
// taken from the system folder only, never from the current folder or the PATH.
#include <optional>
#include <string>

#include "common/system/System.h"

namespace noctara {

// The full path to start: a bare name ("shutdown", "shutdown.exe") in the system folder, ".exe"
// added when it has no extension; an absolute path ("C:\...", "\\server\...") as given. Nothing
// for any other command: empty, a relative path with folders, a drive without its root, or a
// text with a control character or a quote. Raises SystemError when the system folder cannot be
// read.
std::optional<std::string> ShutdownProgramPath(sys::System& system, const std::string& command);

}  // namespace noctara

#include "common/setup/UnattendedRun.h"

namespace noctara {

UnattendedRun::UnattendedRun(sys::System& windows, std::string logPath)
    : log_(windows, std::move(logPath)), shell_(windows.shell), system_(WithShell(windows, shell_)) {}

int UnattendedRun::End(int code) {
  log_.Add("Código de salida " + std::to_string(code) + ".");
  return code;
}

}  // namespace noctara

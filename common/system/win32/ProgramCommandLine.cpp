#include "ProgramCommandLine.h"

#include "WideText.h"
#include "WindowsHeader.h"

namespace noctara::win32 {

std::string ProgramCommandLine() { return Utf8(GetCommandLineW()); }

}  // namespace noctara::win32

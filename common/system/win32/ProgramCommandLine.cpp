#include "common/system/win32/ProgramCommandLine.h"

#include "common/system/win32/WideText.h"
#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {

std::string ProgramCommandLine() { return Utf8(GetCommandLineW()); }

}  // namespace noctara::win32

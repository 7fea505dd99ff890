#pragma once
// informe.exe: reads an export of the service's events and writes the report, HTML and CSV.
#include <string>
#include <vector>

#include "common/system/EventExport.h"
#include "common/system/Files.h"

namespace noctara::informe {

// The exit codes, for whoever runs the report from a script.
enum ExitCode {
  kWritten = 0,
  kBadCommandLine = 2,
  kExportUnreadable = 3,  // missing, not an export, cut off, malformed, or a reader that hung
  kNoXmlReader = 4,
  kNotWritten = 5,
};

struct Outcome {
  int exitCode = kWritten;
  std::string output;  // for the standard output
  std::string error;   // for the error output
};

Outcome RunInforme(sys::Files& files, sys::EventExport& eventExport, const std::vector<std::string>& arguments);

}  // namespace noctara::informe

#pragma once
// The whole of SetACL.exe but reading its command line and printing: what a command line does to
// the registry, the exit code it ends with and the text it prints.
#include <string>

#include "common/system/System.h"

namespace noctara::setacl {

namespace exitcode {
constexpr int kDone = 0;
constexpr int kUsage = 1;   // not one of the accepted command lines; nothing changed
constexpr int kFailed = 2;  // the key's access list could not be read or written
}  // namespace exitcode

struct Outcome {
  int exitCode = exitcode::kDone;
  std::string message;  // empty when there is nothing to say
};

// commandLine: the program's whole command line, its own name first.
Outcome RunSetAcl(sys::System& system, const std::string& commandLine);

}  // namespace noctara::setacl

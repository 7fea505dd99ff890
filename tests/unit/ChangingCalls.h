#pragma once
// The recorded calls that change a computer or show something on it: what a refused run must
// never make. Files are checked by the tests themselves (the fake records no file calls).
#include <string>
#include <vector>

#include "tests/fake/FakeWindows.h"

namespace noctara {

inline std::vector<std::string> ChangingCalls(const fake::FakeWindows& windows) {
  std::vector<std::string> changes;
  for (const std::string& call : windows.kernel.calls) {
    for (const char* change :
         {"RegSetValueEx", "RegDeleteKey", "NtDeleteKey", "RegDeleteValue", "ShellExecute", "CreateProcessAsUser", "CreateService",
          "StartService", "ControlService", "DeleteService", "SHFileOperation", "MessageBox"}) {
      if (call.rfind(change, 0) == 0) changes.push_back(call);
    }
  }
  return changes;
}

}  // namespace noctara

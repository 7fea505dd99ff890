#pragma once
// The service program from its command line to its end: register or remove the service, or run
// it under the SCM.
#include <string>
#include <vector>

#include "common/system/System.h"
#include "service/ServiceControlQueue.h"

namespace noctara {

// arguments: without the program name. controls: the queue between the control handler and the
// service thread; it must outlive the dispatcher. The program's exit code.
int RunServiceProgram(sys::System& system, ServiceControlQueue& controls, const std::vector<std::string>& arguments);

}  // namespace noctara

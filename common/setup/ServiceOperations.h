#pragma once
// The service seen from a window program: its state, starting and stopping it with a wait, and
// having the service program register or unregister itself.
#include <cstdint>
#include <string>

#include "common/setup/ProgramRun.h"
#include "common/system/System.h"

namespace noctara {

// SERVICE_* states as the service control manager reports them; 0 when none can be had.
using ServiceState = std::int32_t;

ServiceState GetServiceState(sys::System& system, const std::string& machine, const std::string& service);

// Each waits by the service's own hints and checkpoints, and gives up once the service leaves
// the pending state of the operation or after two minutes of waiting, so neither waits forever.
// True when the last state read is the operation's end state.
bool StartServiceWait(sys::System& system, const std::string& machine, const std::string& service);
bool StopServiceWait(sys::System& system, const std::string& machine, const std::string& service);

// "vatigard.exe /install /silent" from the system folder; how it ended.
ProgramOutcome RegisterServiceProgram(sys::System& system, const ProgramStyle& style);
// "Vatigard.exe /uninstall /silent", run only while the service control manager knows the service;
// how it ended, a success when there was nothing to run.
ProgramOutcome UnregisterServiceProgram(sys::System& system, const ProgramStyle& style);
// Starts the service; true when it runs afterwards.
bool StartServiceChecked(sys::System& system);
bool ServiceAbsent(sys::System& system);
bool ServiceInstalled(sys::System& system);

}  // namespace noctara

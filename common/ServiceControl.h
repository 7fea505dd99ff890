#pragma once
// What the window programs do from outside the service and with other programs: run a program
// and wait for it, query, start and stop the service, have the service program register or
// unregister itself, and delete registry keys, values and folders. None raises an error of its
// own; each caller goes on with its next step whatever happened.
#include <cstdint>
#include <string>

#include "System.h"

namespace noctara {

// SERVICE_* states as the service control manager reports them; 0 when none can be had.
using ServiceState = std::int32_t;

// How a window program runs others: the show command of their windows and the title of its own
// message boxes.
struct ProgramStyle {
  int showCommand;
  std::string title;
};

// Starts the program through the shell and waits for its end, handling this program's window
// messages every 50 ms. A program that cannot start gets the system's error text in a box.
void RunAndWait(sys::System& system, const ProgramStyle& style, const std::string& program,
                const std::string& parameters);

ServiceState GetServiceState(sys::System& system, const std::string& machine, const std::string& service);

// Each waits by the service's own hints and checkpoints, and gives up once the service leaves
// the pending state of the operation or after two minutes of waiting, so neither waits forever.
bool StartServiceWait(sys::System& system, const std::string& machine, const std::string& service);
bool StopServiceWait(sys::System& system, const std::string& machine, const std::string& service);

// "vatigard.exe /install /silent" from the system folder.
void RegisterServiceProgram(sys::System& system, const ProgramStyle& style);
// "Vatigard.exe /uninstall /silent", run only while the service control manager knows the service.
void UnregisterServiceProgram(sys::System& system, const ProgramStyle& style);
// Starts the service and warns when it does not run afterwards.
void StartServiceChecked(sys::System& system, const ProgramStyle& style);
bool ServiceAbsent(sys::System& system);
bool ServiceInstalled(sys::System& system);

// Deletes parent\subkey with everything below it, depth first; nothing when the parent is missing.
void DeleteRegKey(sys::System& system, sys::RegRoot root, const std::string& parent, const std::string& subkey);
void DeleteRegValue(sys::System& system, sys::RegRoot root, const std::string& key, const std::string& value);
// The folder and everything in it, without a question and without the recycle bin. A path that
// is not absolute is refused (false) and nothing is deleted.
bool DeleteFolder(sys::System& system, const std::string& folder);

}  // namespace noctara

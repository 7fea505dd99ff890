#include "common/system/win32/Win32System.h"

#include "common/system/win32/Win32Clock.h"
#include "common/system/win32/Win32EventLog.h"
#include "common/system/win32/Win32Files.h"
#include "common/system/win32/Win32Machine.h"
#include "common/system/win32/Win32Pipes.h"
#include "common/system/win32/Win32Processes.h"
#include "common/system/win32/Win32Registry.h"
#include "common/system/win32/Win32RegistrySecurity.h"
#include "common/system/win32/Win32ServiceHost.h"
#include "common/system/win32/Win32Services.h"
#include "common/system/win32/Win32Sessions.h"
#include "common/system/win32/Win32Shell.h"
#include "common/system/win32/Win32UpdateAgent.h"

namespace noctara::win32 {

struct Win32System::Parts {
  Win32Registry registry;
  Win32Machine machine;
  Win32Processes processes;
  Win32Sessions sessions;
  Win32Services services;
  Win32Shell shell;
  Win32Files files;
  Win32EventLog eventLog;
  Win32Clock clock;
  Win32ServiceHost serviceHost;
  Win32RegistrySecurity registrySecurity;
  Win32UpdateAgent updateAgent;
  Win32Pipes pipes;
};

Win32System::Win32System()
    : parts_(std::make_unique<Parts>()),
      system_(new sys::System{parts_->registry, parts_->machine, parts_->processes, parts_->sessions, parts_->services,
                              parts_->shell, parts_->files, parts_->eventLog, parts_->clock, parts_->serviceHost,
                              parts_->registrySecurity, parts_->updateAgent, parts_->pipes}) {}

Win32System::~Win32System() = default;

}  // namespace noctara::win32

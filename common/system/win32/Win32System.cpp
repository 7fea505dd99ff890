#include "Win32System.h"

#include "Win32Clock.h"
#include "Win32EventLog.h"
#include "Win32Files.h"
#include "Win32Machine.h"
#include "Win32Processes.h"
#include "Win32Registry.h"
#include "Win32RegistrySecurity.h"
#include "Win32ServiceHost.h"
#include "Win32Services.h"
#include "Win32Sessions.h"
#include "Win32Shell.h"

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
};

Win32System::Win32System()
    : parts_(std::make_unique<Parts>()),
      system_(new sys::System{parts_->registry, parts_->machine, parts_->processes, parts_->sessions, parts_->services,
                              parts_->shell, parts_->files, parts_->eventLog, parts_->clock,
                              parts_->serviceHost, parts_->registrySecurity, {}}) {}

Win32System::~Win32System() = default;

}  // namespace noctara::win32

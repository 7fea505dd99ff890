#pragma once
// The Windows a program works on: one small interface per concern. The logic receives a System&
// and never reaches for Windows itself, so it runs the same over the real system and the fake.
#include <functional>
#include <string>

#include "Clock.h"
#include "EventLog.h"
#include "Files.h"
#include "Machine.h"
#include "Processes.h"
#include "Registry.h"
#include "RegistrySecurity.h"
#include "ServiceHost.h"
#include "Services.h"
#include "Sessions.h"
#include "Shell.h"

namespace noctara::sys {

struct System {
  Registry& registry;
  Machine& machine;
  Processes& processes;
  Sessions& sessions;
  Services& services;
  Shell& shell;
  Files& files;
  EventLog& eventLog;
  Clock& clock;
  ServiceHost& serviceHost;
  RegistrySecurity& registrySecurity;
  // How GetRegistryData reports a failure. Empty: it raises SystemError (the window programs).
  // Set: it is called with the key path and the read yields nothing (the service logs it).
  std::function<void(const std::string& keyPath)> registryDataFailure;
};

}  // namespace noctara::sys

#pragma once
// The Windows a program works on: one small interface per concern. The logic receives a System&
// and never reaches for Windows itself, so it runs the same over the real system and the fake.
#include "common/system/Clock.h"
#include "common/system/EventLog.h"
#include "common/system/Files.h"
#include "common/system/Machine.h"
#include "common/system/Pipes.h"
#include "common/system/Processes.h"
#include "common/system/Registry.h"
#include "common/system/RegistrySecurity.h"
#include "common/system/ServiceHost.h"
#include "common/system/Services.h"
#include "common/system/Sessions.h"
#include "common/system/Shell.h"
#include "common/system/UpdateAgent.h"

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
  UpdateAgent& updateAgent;
  Pipes& pipes;
};

}  // namespace noctara::sys

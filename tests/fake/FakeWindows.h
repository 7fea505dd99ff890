#pragma once
// The whole fake Windows, ready to hand to the logic as a System.
#include "tests/fake/FakeClock.h"
#include "tests/fake/FakeEventLog.h"
#include "tests/fake/FakeFiles.h"
#include "tests/fake/FakeKernel.h"
#include "tests/fake/FakeMachine.h"
#include "tests/fake/FakePipes.h"
#include "tests/fake/FakeProcesses.h"
#include "tests/fake/FakeRegistry.h"
#include "tests/fake/FakeRegistrySecurity.h"
#include "tests/fake/FakeServiceHost.h"
#include "tests/fake/FakeServices.h"
#include "tests/fake/FakeSessions.h"
#include "tests/fake/FakeShell.h"
#include "tests/fake/FakeUpdateAgent.h"
#include "common/system/System.h"

namespace noctara::fake {

class FakeWindows {
 public:
  FakeWindows()
      : processes(kernel),
        registry(kernel, processes),
        machine(kernel),
        sessions(kernel, processes),
        services(kernel),
        shell(kernel, processes, files),
        eventLog(kernel),
        serviceHost(kernel),
        registrySecurity(registry),
        updateAgent(kernel),
        pipes(kernel),
        system{registry, machine, processes, sessions, services, shell, files, eventLog, clock, serviceHost,
               registrySecurity, updateAgent, pipes} {}
  FakeWindows(const FakeWindows&) = delete;
  FakeWindows& operator=(const FakeWindows&) = delete;

  // Every handle of every kind still open (keys, processes, tokens, snapshots, services, ...).
  int OpenHandles() const { return kernel.OpenCount(); }

  FakeKernel kernel;
  FakeProcesses processes;  // before the registry, which checks access against its token
  FakeRegistry registry;
  FakeMachine machine;
  FakeSessions sessions;
  FakeServices services;
  FakeFiles files;
  FakeShell shell;
  FakeEventLog eventLog;
  FakeClock clock;
  FakeServiceHost serviceHost;
  FakeRegistrySecurity registrySecurity;
  FakeUpdateAgent updateAgent;
  FakePipes pipes;
  sys::System system;
};

}  // namespace noctara::fake

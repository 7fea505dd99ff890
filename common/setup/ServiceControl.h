#pragma once
// What the window programs do from outside the service and with other programs, one concern to
// a header: the service's state, waits and registration; running a program and waiting for it;
// and removing registry keys, values and folders. None raises an error of its own; each caller
// goes on with its next step whatever happened.
#include "common/setup/ProgramRun.h"
#include "common/setup/Removal.h"
#include "common/setup/ServiceOperations.h"

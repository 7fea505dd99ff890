#pragma once
// The boxes of the service's registration; what it writes to the event log is in
// common/events/EventTexts.h. The service speaks Spanish only.
#include "common/text/TextTable.h"

namespace noctara {

enum class ServiceText { BoxCaption, Installed, NotInstalledPrefix, Uninstalled, NotUninstalledPrefix, Count };

const char* TextOf(ServiceText id);

}  // namespace noctara

#pragma once
// The system as a window program's logic sees it: the boxes that shared code shows through the
// shell become the application's own, titled and drawn as the program's other boxes, so every box
// of the program goes one way (and a test finds them all in one place).
#include <cstdint>

#include "common/BoxRoutingShell.h"
#include "common/system/System.h"
#include "ui/Application.h"
#include "ui/Types.h"

namespace noctara::ui {

// The kind of box a MessageBox style asks for by its icon; no icon is information.
MessageKind KindOfBox(std::uint32_t type);

class ApplicationSystem {
 public:
  ApplicationSystem(sys::System& windows, Application& app);
  ApplicationSystem(const ApplicationSystem&) = delete;
  ApplicationSystem& operator=(const ApplicationSystem&) = delete;

  sys::System& System() { return system_; }

 private:
  BoxRoutingShell shell_;
  sys::System system_;
};

}  // namespace noctara::ui

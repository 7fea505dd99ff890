/*
 * Gives window programs a system whose shell shows its boxes as the Application's message boxes,
 * with the kind taken from the style's icon bits.
 */
#include "ui/ApplicationSystem.h"

namespace noctara::ui {
namespace {

constexpr std::uint32_t kIconMask = 0xF0;

}  // namespace

MessageKind KindOfBox(std::uint32_t type) {
  switch (type & kIconMask) {
    case sys::mb::kIconError:
      return MessageKind::Error;
    case sys::mb::kIconWarning:
      return MessageKind::Warning;
    default:
      return MessageKind::Information;
  }
}

// shell_ must exist before system_, which is built from it; the members are declared in that
// order.
ApplicationSystem::ApplicationSystem(sys::System& windows, Application& app)
    : shell_(windows.shell,
             [&app](const std::string& text, std::uint32_t type) { app.ShowMessage(KindOfBox(type), text); }),
      system_(WithShell(windows, shell_)) {}

}  // namespace noctara::ui

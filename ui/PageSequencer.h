#pragma once
// A chain of pages shown modally one from the other, of which only the top one is visible: going
// on hides the page and shows the next; when the next returns, the page shows itself again, or
// closes too once the exit flag is set, so that setting it unwinds the whole chain. Alt+F4 on a
// watched page sets the flag and closes the page.
#include "ui/Form.h"

namespace noctara::ui {

class PageSequencer {
 public:
  // The flag belongs to the program; it starts false and is never cleared here.
  explicit PageSequencer(bool& exitFlag) : exitFlag_(exitFlag) {}

  void Advance(Form& current, Form& next);
  // Sets the flag and closes the page.
  void ExitFrom(Form& page);
  // The page ends the chain on Alt+F4 (other modifiers held as well); it sees keys before its
  // controls do.
  void WatchExitKey(Form& page);
  bool Exiting() const { return exitFlag_; }

 private:
  bool& exitFlag_;
};

}  // namespace noctara::ui

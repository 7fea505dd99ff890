#pragma once
// FUninstall, the uninstaller's one window: two seconds in which Alt+F4 leaves with nothing
// removed, then, for an administrator, the five steps shown one by one with a ticked box and the
// progress bar, and the window closing itself a second after the last.
#include <functional>
#include <string>

#include "Application.h"
#include "Form.h"
#include "System.h"
#include "Timer.h"

namespace noctara::uninstaller {

class TFUninstall {
 public:
  // Builds the window and runs FormCreate; Timer1 runs from here.
  TFUninstall(sys::System& system, ui::Application& app);
  TFUninstall(const TFUninstall&) = delete;
  TFUninstall& operator=(const TFUninstall&) = delete;

  ui::Form& Form() { return form_; }

  void FormCreate();
  void Timer1Timer();
  void Timer2Timer();
  void CerrarClick();
  void StartUninstallation();
  void RunUninstallation();

 private:
  void BuildControls();
  // Highlights the box, shows the step's text, runs its actions, ticks the box and advances the bar.
  void ShowStep(const std::string& box, const char* text, const std::function<void()>& actions);
  void WarnAboutRemainingParts();

  sys::System& system_;
  ui::Application& app_;
  ui::Form form_;
  ui::Timer& timer1_;
  ui::Timer& timer2_;
  // Once the steps have begun, a request to close the window is ignored, unless they failed.
  bool uninstalling_ = false;
};

}  // namespace noctara::uninstaller

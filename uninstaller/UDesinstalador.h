#pragma once
// FUninstall, the uninstaller's one window: two seconds in which Alt+F4 leaves with nothing
// removed, then, for an administrator, the five steps shown one by one with a ticked box and the
// progress bar, and the window closing itself a second after the last.
#include <string>

#include "common/system/System.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "uninstaller/UninstallSteps.h"

namespace noctara::uninstaller {

class TFUninstall : public UninstallDisplay {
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

  // Highlights the step's box and shows its text.
  void StepBegins(UninstallStep step) override;
  // Ticks the box, advances the bar and, but for the last step, takes the highlight back.
  void StepEnds(UninstallStep step) override;
  void ShowWarning(const std::string& text) override;
  void ShowError(const std::string& text) override;

 private:
  void BuildControls();
  void WarnAboutRemainingParts();

  ui::Application& app_;
  sys::System& system_;
  ui::Form form_;
  ui::Timer& timer1_;
  ui::Timer& timer2_;
  // Once the steps have begun, a request to close the window is ignored, unless they failed.
  bool uninstalling_ = false;
};

}  // namespace noctara::uninstaller

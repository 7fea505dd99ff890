#pragma once
// FUninstall, the uninstaller's one window: two seconds in which Alt+F4 leaves with nothing
// removed, then, for an administrator, the five steps shown one by one with a ticked box and the
// progress bar, and the window closing itself a second after the last.
#include <string>
#include <vector>

#include "common/system/System.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "uninstaller/UninstallSteps.h"

namespace noctara::uninstaller {

// The window, its controls and timers by the names they were designed with, which the Wine
// driver uses.
namespace funinstall {
inline constexpr char kForm[] = "FUninstall";
inline constexpr char kPanel1[] = "Panel1";  // the banner
inline constexpr char kImage1[] = "Image1";
inline constexpr char kPanel2[] = "Panel2";  // the side column
inline constexpr char kImage2[] = "Image2";
inline constexpr char kPanel3[] = "Panel3";
inline constexpr char kPanel[] = "Panel";  // the steps
inline constexpr char kTitulo[] = "Titulo";
// The steps' boxes: stopping, unregistering, files, registry, the end.
inline constexpr char kCB1[] = "CB1";
inline constexpr char kCB2[] = "CB2";
inline constexpr char kCB3[] = "CB3";
inline constexpr char kCB4[] = "CB4";
inline constexpr char kCB7[] = "CB7";
inline constexpr char kEtiq[] = "Etiq";
inline constexpr char kPB1[] = "PB1";
inline constexpr char kBitBtn1[] = "BitBtn1";  // uninstall
inline constexpr char kCerrar[] = "Cerrar";
inline constexpr char kTimer1[] = "Timer1";
inline constexpr char kTimer2[] = "Timer2";
}  // namespace funinstall

class UninstallProgressWindow : public UninstallDisplay {
 public:
  // Builds the window and runs FormCreate; Timer1 runs from here.
  UninstallProgressWindow(sys::System& system, ui::Application& app);
  UninstallProgressWindow(const UninstallProgressWindow&) = delete;
  UninstallProgressWindow& operator=(const UninstallProgressWindow&) = delete;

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
  // Kept for the last box.
  void Note(const std::string& text) override;

 private:
  void BuildControls();
  // The last box: what is left behind, and what had to be forced.
  void WarnAboutRemainingParts();

  ui::Application& app_;
  sys::System& system_;
  ui::Form form_;
  ui::Timer& timer1_;
  ui::Timer& timer2_;
  // Once the steps have begun, a request to close the window is ignored, unless they failed.
  bool uninstalling_ = false;
  std::vector<std::string> notes_;
};

}  // namespace noctara::uninstaller

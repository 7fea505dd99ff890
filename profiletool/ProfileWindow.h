#pragma once
// FTiempos, the profile tool's one window: the logged-on user's power profile, shown, checked,
// stored as his record and applied through the profile script. It refuses to work without the
// service or in a classroom installation, where everybody shares the default profile.
#include <cstdint>
#include <string>

#include "common/profile/PowerProfile.h"
#include "common/system/System.h"
#include "profiletool/Texts.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace noctara::profiletool {

// The window, the buttons and the timer it adds to the shared settings controls
// (ProfileSettingsControls.h), by the names they were designed with, which the Wine driver uses.
namespace ftiempos {
inline constexpr char kForm[] = "FTiempos";
inline constexpr char kBVolver[] = "BVolver";  // exit
inline constexpr char kBCont[] = "BCont";      // save and exit
inline constexpr char kTimer1[] = "Timer1";
}  // namespace ftiempos

class ProfileWindow {
 public:
  // Builds the window and runs FormCreate: its message boxes come up before the window is shown.
  ProfileWindow(sys::System& system, ui::Application& app);
  ProfileWindow(const ProfileWindow&) = delete;
  ProfileWindow& operator=(const ProfileWindow&) = delete;

  ui::Form& Form() { return form_; }
  Language CurrentLanguage() const { return language_; }
  const std::string& UserName() const { return userName_; }

  // Size, texts, geometry, fonts and the boxes' values.
  void ArrangeControls();
  void SetTexts(Language language);
  // Lays a profile group out at a font size; true when both of its halves fit.
  bool FitProfileGroup(const std::string& group, int size);
  // Every box an integer within bounds, and stand-by strictly before hibernation.
  bool ValidateSettings() const;
  static bool InRange(std::int32_t value);

  void FormCreate();
  void BRestClick();
  void BContClick();
  void BVolverClick();
  void Timer1Timer();

 private:
  void BuildControls();
  void Load();
  void RunStartupChecks();
  void FillBoxes();

  sys::System& system_;
  ui::Application& app_;
  ui::Form form_;
  ui::Timer& timer1_;
  Language language_ = Language::Valencian;
  std::string userName_;
  PowerProfile profile_;
  std::int32_t shutdownMinutes_ = 0;
  bool shutdownMinutesByPolicy_ = false;
};

}  // namespace noctara::profiletool

#pragma once
// FTiempos of the installer, the settings page: the minutes without a user before the computer
// switches off and the default power profile, proposed for the installation type, checked on
// Continuar and handed on to the installation, gathered with the language and the type by Settings().
#include <cstdint>
#include <string>

#include "common/profile/PowerProfile.h"
#include "installer/WizardGlobals.h"
#include "installer/install/InstallerSettings.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PageSequencer.h"

namespace noctara::installer {

// The page and the controls it adds to the shared settings controls (ProfileSettingsControls.h),
// by the names they were designed with, which the Wine driver uses; its buttons are the
// wizard's (WizardPage.h).
namespace ftiempos {
inline constexpr char kForm[] = "FTiempos";
inline constexpr char kCBNoHibernar[] = "CBNoHibernar";
inline constexpr char kCBNoperf[] = "CBNoperf";
}  // namespace ftiempos

class SettingsPage {
 public:
  // Builds the page and runs FormCreate, which fills in the proposed values.
  SettingsPage(ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer);
  SettingsPage(const SettingsPage&) = delete;
  SettingsPage& operator=(const SettingsPage&) = delete;

  ui::Form& Form() { return form_; }
  // The installation page, which Continuar shows once the settings are valid.
  void SetNextPage(ui::Form& page) { nextPage_ = &page; }

  void RestoreProposedValues();
  // Shows or hides the profile groups as CBNoperf asks; hidden, they hold the proposed values.
  void NoProfileSwitch();
  bool ValidateSettings() const;

  // Every display: size, emblem, texts, font fitting and places.
  void ArrangeControls();
  void SetTexts(Language language);

  // What the installation writes; read from the boxes as they stand.
  std::int32_t GetShutdownMinutes() const;
  // Monitor, disk, stand-by and hibernation, each on mains and on battery.
  PowerProfile GetProfileTimeouts() const;
  int GetHibernation() const;
  int GetApplyProfile() const;
  std::string GetLanguageName() const;
  std::string GetInstallationTypeName() const;
  // The six getters' values with the language and the type, as the installation takes them.
  InstallerSettings Settings() const;

  void FormCreate();
  void BRestClick();
  void CBNoperfClick();
  void BContClick();
  void BVolverClick();

 private:
  std::int32_t Number(const std::string& box) const;

  ui::Application& app_;
  WizardGlobals& globals_;
  ui::PageSequencer& sequencer_;
  ui::Form form_;
  ui::Form* nextPage_ = nullptr;
};

}  // namespace noctara::installer

#pragma once
// FInstala, the wizard's last page: a picture of the six installation steps whose labels light
// up as the procedure runs them. "Instalar" runs the installation and ends the wizard; "Volver"
// goes back to the settings page.
#include <functional>

#include "common/system/System.h"
#include "installer/install/InstallTexts.h"
#include "installer/install/InstallerSettings.h"
#include "installer/install/RunInstallation.h"
#include "installer/install/StepDisplay.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace noctara::installer {

// The page and its controls by the names they were designed with, which the Wine driver uses.
namespace finstala {
inline constexpr char kForm[] = "FInstala";
// The steps' labels, in the order of the steps.
inline constexpr char kLDelReg[] = "LDelReg";
inline constexpr char kLCopyFiles[] = "LCopyFiles";
inline constexpr char kLConfigReg[] = "LConfigReg";
inline constexpr char kLInstallServ[] = "LInstallServ";
inline constexpr char kLStartServ[] = "LStartServ";
inline constexpr char kLEnd[] = "LEnd";
inline constexpr char kLTitulo1[] = "LTitulo1";
inline constexpr char kLTitulo2[] = "LTitulo2";
inline constexpr char kLAviso[] = "LAviso";
inline constexpr char kBVolver[] = "BVolver";
inline constexpr char kBInstalar[] = "BInstalar";
inline constexpr char kImage1[] = "Image1";
}  // namespace finstala

class InstallPage : public StepDisplay {
 public:
  // settings gives the choices of the earlier pages, read at each display and each run;
  // exitWizard is the wizard's end flag, set by "Instalar" and Alt+F4.
  InstallPage(sys::System& system, ui::Application& app, InstallationOptions options,
            std::function<InstallerSettings()> settings, bool& exitWizard);
  InstallPage(const InstallPage&) = delete;
  InstallPage& operator=(const InstallPage&) = delete;

  ui::Form& Form() { return form_; }
  const ui::Form& Form() const { return form_; }
  bool Running() const { return running_; }

  // Window size, positions scaled to the picture, step labels black, texts of the language.
  void ArrangeControls();
  void SetTexts(Language language);

  void BInstalarClick();
  void BVolverClick();
  void FormKeyDown(int& key, ui::ShiftState shift);
  // A close request waits while the installation runs; the run's end closes the page.
  bool FormCloseQuery();

  void StepBegins(InstallStep step) override;
  void StepEnds(InstallStep step) override;
  void ShowFinalNotice() override;
  void ShowWarning(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void Note(const std::string& text) override;

 private:
  void BuildControls();
  void SetButtonsEnabled(bool enabled);
  ui::Control& StepLabel(InstallStep step) const;
  void MarkStep(InstallStep step, bool running);

  sys::System& system_;
  ui::Application& app_;
  const InstallationOptions options_;
  const std::function<InstallerSettings()> settings_;
  bool& exitWizard_;
  ui::Form form_;
  Language language_ = Language::Spanish;
  bool running_ = false;
};

}  // namespace noctara::installer

#pragma once
// FTipo, the installation-type page: classrooms or offices, one box at most ticked; every click
// sets the type and puts the settings page back to the values proposed for it.
#include "installer/WizardGlobals.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PageSequencer.h"

namespace noctara::installer {

// The page and its controls by the names they were designed with, which the Wine driver uses;
// its buttons are the wizard's (WizardPage.h).
namespace ftipo {
inline constexpr char kForm[] = "FTipo";
inline constexpr char kPanTitulo[] = "PanTitulo";
inline constexpr char kLTitulo[] = "LTitulo";
inline constexpr char kPanAula[] = "PanAula";
inline constexpr char kCBAula[] = "CBAula";
inline constexpr char kMemoAula[] = "MemoAula";
inline constexpr char kPanDesp[] = "PanDesp";
inline constexpr char kCBDesp[] = "CBDesp";
inline constexpr char kMemoDesp[] = "MemoDesp";
}  // namespace ftipo

class SettingsPage;

class InstallationTypePage {
 public:
  InstallationTypePage(ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer);
  InstallationTypePage(const InstallationTypePage&) = delete;
  InstallationTypePage& operator=(const InstallationTypePage&) = delete;

  ui::Form& Form() { return form_; }
  void SetSettingsPage(SettingsPage& page) { settingsPage_ = &page; }

  // Every display: texts, then the window's size and the places.
  void ArrangeControls();
  void SetTexts(Language language);

  void CBAulaClick();
  void CBDespClick();
  void BContClick();
  void BVolverClick();

 private:
  void TypeChanged();

  ui::Application& app_;
  WizardGlobals& globals_;
  ui::PageSequencer& sequencer_;
  ui::Form form_;
  SettingsPage* settingsPage_ = nullptr;
};

}  // namespace noctara::installer

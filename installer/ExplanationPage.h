#pragma once
// FExplic, the explanation page: what the application does, and on Continuar the prerequisite
// checks (a supported Windows release, an administrator, no service of the same name), the first
// that fails ending the installer before anything has been changed.
#include "common/system/System.h"
#include "installer/WizardGlobals.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PageSequencer.h"

namespace noctara::installer {

// The page and its controls by the names they were designed with, which the Wine driver uses;
// its buttons are the wizard's (WizardPage.h).
namespace fexplic {
inline constexpr char kForm[] = "FExplic";
inline constexpr char kPanel1[] = "Panel1";  // the banner
inline constexpr char kImage1[] = "Image1";
inline constexpr char kPanel2[] = "Panel2";  // the side column
inline constexpr char kImage2[] = "Image2";
inline constexpr char kPanel3[] = "Panel3";  // the text
inline constexpr char kTitle[] = "Title";
inline constexpr char kMemo1[] = "Memo1";
}  // namespace fexplic

class ExplanationPage {
 public:
  ExplanationPage(sys::System& system, ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer);
  ExplanationPage(const ExplanationPage&) = delete;
  ExplanationPage& operator=(const ExplanationPage&) = delete;

  ui::Form& Form() { return form_; }
  void SetNextPage(ui::Form& page) { nextPage_ = &page; }

  // Every display: texts first, then the title's font and the places.
  void ArrangeControls();
  void SetTexts(Language language);

  void BContClick();
  void BVolverClick();

 private:
  void FitTitle();

  sys::System& system_;
  ui::Application& app_;
  WizardGlobals& globals_;
  ui::PageSequencer& sequencer_;
  ui::Form form_;
  ui::Form* nextPage_ = nullptr;
};

}  // namespace noctara::installer

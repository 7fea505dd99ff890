#pragma once
// FIdioma, the language page: two picture buttons choose Spanish or Valencian and lead on to the
// explanation page; the about button opens the product's web page; the exit button ends the
// installer. Its texts are bilingual and never change.
#include "common/system/System.h"
#include "installer/WizardGlobals.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PageSequencer.h"

namespace noctara::installer {

// The page and its controls by the names they were designed with, which the Wine driver uses.
namespace fidioma {
inline constexpr char kForm[] = "FIdioma";
inline constexpr char kGB[] = "GB";
inline constexpr char kSpeedButton1[] = "SpeedButton1";  // Spanish
inline constexpr char kSpeedButton2[] = "SpeedButton2";  // Valencian
inline constexpr char kBitBtn2[] = "BitBtn2";            // about
inline constexpr char kBitBtn1[] = "BitBtn1";            // exit
}  // namespace fidioma

class LanguagePage {
 public:
  LanguagePage(sys::System& system, ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer);
  LanguagePage(const LanguagePage&) = delete;
  LanguagePage& operator=(const LanguagePage&) = delete;

  ui::Form& Form() { return form_; }
  void SetNextPage(ui::Form& page) { nextPage_ = &page; }

  void SpeedButton1Click();
  void SpeedButton2Click();
  void BitBtn2Click();
  void BitBtn1Click();

 private:
  void Choose(Language language);

  sys::System& system_;
  WizardGlobals& globals_;
  ui::PageSequencer& sequencer_;
  ui::Form form_;
  ui::Form* nextPage_ = nullptr;
};

}  // namespace noctara::installer

/*
 * Helpers each wizard page uses when built and shown: the fixed frame with its exit-key watch, and
 * the two shared buttons with their placement from the right edge.
 */
#include "installer/WizardPage.h"

#include "ui/Pictures.h"

namespace noctara::installer {

void PrepareWizardPage(ui::Form& page, ui::PageSequencer& sequencer) {
  page.SetBorder(ui::BorderStyle::Fixed).SetCloseBox(true);
  sequencer.WatchExitKey(page);
}

void AddWizardButtons(ui::Form& page, ui::Control* parent, std::function<void()> back, std::function<void()> next) {
  const ui::Font font{"Arial", 10, true, ui::color::kBlack};
  page.Add(ui::ControlKind::Button, kBVolver, {}, parent).SetFont(font).SetPicture(ui::picture::kGlyphBack).onClick =
      std::move(back);
  page.Add(ui::ControlKind::Button, kBCont, {}, parent).SetFont(font).SetPicture(ui::picture::kGlyphNext).onClick =
      std::move(next);
}

// BCont is placed first because BVolver's left is taken from it. With right 780 and top 540, BCont
// spans 655 to 780 and BVolver 515 to 640.
void PlaceWizardButtons(ui::Form& page, int right, int top) {
  ui::Control& next =
      page.Find(kBCont).SetBounds({right - kWizardButtonWidth, top, kWizardButtonWidth, kWizardButtonHeight});
  page.Find(kBVolver).SetBounds(
      {next.Left() - kWizardButtonGap - kWizardButtonWidth, top, kWizardButtonWidth, kWizardButtonHeight});
}

}  // namespace noctara::installer

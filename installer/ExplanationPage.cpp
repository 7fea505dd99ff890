#include "installer/ExplanationPage.h"

#include "common/windows/SystemQueries.h"
#include "installer/InstallPrerequisites.h"
#include "installer/WizardPage.h"
#include "installer/WizardTexts.h"
#include "ui/Pictures.h"

namespace noctara::installer {
namespace {

using ui::ControlKind;
using namespace fexplic;

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 516;
constexpr int kBannerHeight = 90;
constexpr int kSideWidth = 180;
constexpr int kLargestTitleSize = 16;
// The title never shrinks below this, however long the text.
constexpr int kSmallestTitleSize = 6;

ui::Font TitleFont(int size) { return {"Arial", size, true, ui::color::kGreen}; }

}  // namespace

ExplanationPage::ExplanationPage(sys::System& system, ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer)
    : system_(system), app_(app), globals_(globals), sequencer_(sequencer), form_(app, kForm) {
  PrepareWizardPage(form_, sequencer_);
  ui::Control& banner = form_.Add(ControlKind::Panel, kPanel1, {});
  form_.Add(ControlKind::Picture, kImage1, {0, 0, kClientWidth, kBannerHeight}, &banner)
      .SetPicture(ui::picture::kBanner);
  ui::Control& side = form_.Add(ControlKind::Panel, kPanel2, {});
  form_.Add(ControlKind::Picture, kImage2, {0, 0, kSideWidth, kClientHeight - kBannerHeight}, &side)
      .SetPicture(ui::picture::kSidePicture);
  ui::Control& text = form_.Add(ControlKind::Panel, kPanel3, {});
  form_.Add(ControlKind::Label, kTitle, {}, &text).SetFont(TitleFont(kLargestTitleSize));
  form_.Add(ControlKind::Memo, kMemo1, {}, &text).SetReadOnly(true).SetFont({"Arial", 10, false, ui::color::kBlack});
  AddWizardButtons(
      form_, &text, [this] { BVolverClick(); }, [this] { BContClick(); });
  form_.onShow = [this] { ArrangeControls(); };
}

void ExplanationPage::ArrangeControls() {
  SetTexts(globals_.language);
  form_.SetClientSize(kClientWidth, kClientHeight);
  const int banner = form_.Find(kImage1).Width();
  const int side = form_.Find(kImage2).Width();
  form_.Find(kPanel1).SetBounds({0, 0, kClientWidth, kBannerHeight});
  form_.Find(kPanel2).SetBounds({0, kBannerHeight, side, kClientHeight - kBannerHeight});
  ui::Control& panel =
      form_.Find(kPanel3).SetBounds({side, kBannerHeight, kClientWidth - side, kClientHeight - kBannerHeight});
  const int textWidth = banner - side - 48;
  FitTitle();
  form_.Find(kTitle).SetBounds({24, 14, 0, 0});
  form_.Find(kMemo1).SetBounds({24, 48, textWidth, panel.Height() - 48 - 50});
  PlaceWizardButtons(form_, 24 + textWidth, panel.Height() - 12 - kWizardButtonHeight);
}

void ExplanationPage::FitTitle() {
  ui::Control& title = form_.Find(kTitle);
  const int textWidth = form_.Find(kImage1).Width() - form_.Find(kImage2).Width() - 48;
  int size = kLargestTitleSize;
  title.SetFont(TitleFont(size));
  while (title.Width() > textWidth && size > kSmallestTitleSize) title.SetFont(TitleFont(--size));
}

void ExplanationPage::SetTexts(Language language) {
  auto text = [language](TextId id) { return Text(id, language); };
  form_.SetCaption(text(TextId::ExplicCaption));
  form_.Find(kTitle).SetText(text(TextId::ExplicTitle));
  ui::Control& memo = form_.Find(kMemo1).ClearLines();
  bool first = true;
  for (const TextId paragraph : {TextId::ExplicAim, TextId::ExplicHowItSaves, TextId::ExplicFuture,
                                 TextId::ExplicPresence, TextId::ExplicDeveloper, TextId::ExplicRelease}) {
    if (!first) memo.AddLine("");
    memo.AddLine(text(paragraph));
    first = false;
  }
  form_.Find(kBVolver).SetText(text(TextId::Back));
  form_.Find(kBCont).SetText(text(TextId::Continue));
}

void ExplanationPage::BContClick() {
  const Language language = globals_.language;
  switch (CheckPrerequisites(system_)) {
    case Prerequisite::Met:
      if (nextPage_ != nullptr) sequencer_.Advance(form_, *nextPage_);
      return;
    case Prerequisite::UnsupportedRelease:
      app_.ShowMessage(ui::MessageKind::Information, Text(TextId::UnsupportedRelease, language));
      app_.ShowMessage(ui::MessageKind::Warning,
                       std::string(Text(TextId::NotPreparedFor, language)) + WindowsVersionName(system_));
      break;
    case Prerequisite::NotAdministrator:
      app_.ShowMessage(ui::MessageKind::Error, Text(TextId::NotAdministrator, language));
      break;
    case Prerequisite::ServicePresent:
      app_.ShowMessage(ui::MessageKind::Warning, Text(TextId::ServiceExists, language));
      break;
    case Prerequisite::KitInProgramFolder:
      app_.ShowMessage(ui::MessageKind::Error, Text(TextId::KitInProgramFolder, language));
      break;
  }
  sequencer_.ExitFrom(form_);
}

void ExplanationPage::BVolverClick() { form_.Close(); }

}  // namespace noctara::installer

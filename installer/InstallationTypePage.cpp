#include "installer/InstallationTypePage.h"

#include "installer/SettingsPage.h"
#include "installer/WizardPage.h"
#include "installer/WizardTexts.h"

namespace noctara::installer {
namespace {

using ui::ControlKind;
using namespace ftipo;

ui::Font ChoiceFont() {
  ui::Font font{"Arial", 11, true, ui::color::kBlue};
  font.underline = true;
  return font;
}

}  // namespace

InstallationTypePage::InstallationTypePage(ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer)
    : app_(app), globals_(globals), sequencer_(sequencer), form_(app, kForm) {
  PrepareWizardPage(form_, sequencer_);
  const ui::Font memoFont{"Arial", 10, false, ui::color::kBlack};
  ui::Control& title = form_.Add(ControlKind::Panel, kPanTitulo, {8, 8, 776, 44});
  title.SetBevels(ui::BevelStyle::None, ui::BevelStyle::Raised);
  form_.Add(ControlKind::Label, kLTitulo, {16, 12, 0, 0}, &title).SetFont({"Arial", 14, true, ui::color::kBlack});

  ui::Control& classrooms = form_.Add(ControlKind::Panel, kPanAula, {8, 60, 776, 170});
  classrooms.SetBevels(ui::BevelStyle::None, ui::BevelStyle::Raised);
  form_.Add(ControlKind::CheckBox, kCBAula, {12, 8, 740, 24}, &classrooms).SetFont(ChoiceFont()).onClick = [this] {
    CBAulaClick();
  };
  form_.Add(ControlKind::Memo, kMemoAula, {12, 38, 752, 122}, &classrooms).SetReadOnly(true).SetFont(memoFont);

  ui::Control& offices = form_.Add(ControlKind::Panel, kPanDesp, {8, 238, 776, 230});
  offices.SetBevels(ui::BevelStyle::None, ui::BevelStyle::Raised);
  form_.Add(ControlKind::CheckBox, kCBDesp, {12, 8, 740, 24}, &offices).SetFont(ChoiceFont()).onClick = [this] {
    CBDespClick();
  };
  form_.Add(ControlKind::Memo, kMemoDesp, {12, 38, 752, 182}, &offices).SetReadOnly(true).SetFont(memoFont);

  AddWizardButtons(
      form_, nullptr, [this] { BVolverClick(); }, [this] { BContClick(); });
  form_.onShow = [this] { ArrangeControls(); };
}

void InstallationTypePage::ArrangeControls() {
  SetTexts(globals_.language);
  form_.SetSize(800, 560);
  PlaceWizardButtons(form_, 784, 480);
}

void InstallationTypePage::SetTexts(Language language) {
  auto text = [language](TextId id) { return Text(id, language); };
  auto fill = [&](const char* memo, std::initializer_list<TextId> paragraphs) {
    ui::Control& lines = form_.Find(memo).ClearLines();
    for (const TextId paragraph : paragraphs) {
      if (!lines.Lines().empty()) lines.AddLine("");
      lines.AddLine(text(paragraph));
    }
  };
  form_.SetCaption(text(TextId::TipoCaption));
  form_.Find(kLTitulo).SetText(text(TextId::TipoTitle));
  form_.Find(kCBAula).SetText(text(TextId::Classrooms));
  fill(kMemoAula, {TextId::ClassroomsShutdown, TextId::ClassroomsProfile});
  form_.Find(kCBDesp).SetText(text(TextId::Offices));
  fill(kMemoDesp, {TextId::OfficesShutdown, TextId::OfficesChoice, TextId::OfficesRecommended, TextId::OfficesUtility});
  form_.Find(kBVolver).SetText(text(TextId::Back));
  form_.Find(kBCont).SetText(text(TextId::Continue));
}

void InstallationTypePage::CBAulaClick() {
  if (form_.Find(kCBAula).Checked()) form_.Find(kCBDesp).SetChecked(false);
  TypeChanged();
}

void InstallationTypePage::CBDespClick() {
  if (form_.Find(kCBDesp).Checked()) form_.Find(kCBAula).SetChecked(false);
  TypeChanged();
}

void InstallationTypePage::TypeChanged() {
  globals_.installationType = form_.Find(kCBAula).Checked() ? InstallationType::Classroom : InstallationType::Office;
  if (settingsPage_ != nullptr) settingsPage_->RestoreProposedValues();
}

void InstallationTypePage::BContClick() {
  const bool classrooms = form_.Find(kCBAula).Checked();
  if (classrooms == form_.Find(kCBDesp).Checked()) {
    app_.ShowMessage(ui::MessageKind::Warning, Text(TextId::NoTypeChosen, globals_.language));
    return;
  }
  globals_.installationType = classrooms ? InstallationType::Classroom : InstallationType::Office;
  if (settingsPage_ != nullptr) sequencer_.Advance(form_, settingsPage_->Form());
}

void InstallationTypePage::BVolverClick() { form_.Close(); }

}  // namespace noctara::installer

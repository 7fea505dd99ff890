/*
 * Builds and drives the wizard's last form: a background picture with six step labels, two title
 * lines, a hidden notice, and the Back and Install buttons. Label positions are design coordinates
 * for an 800x600 picture and are rescaled from scratch each time the form shows. Install calls
 * RunInstallation with this page as its StepDisplay; the run then calls StepBegins, StepEnds,
 * ShowFinalNotice and the message methods back into the page. While a run is going, running_ makes
 * a second click, Back, Alt+F4 and any close request do nothing.
 */
#include "installer/install/InstallPage.h"

#include "common/setup/KeptData.h"
#include "installer/install/OrganisationTexts.h"
#include "ui/Pictures.h"

namespace noctara::installer {
namespace {

using ui::Control;
using ui::ControlKind;
using namespace finstala;

// Colour of a step label once its step has begun, bold while it runs and plain once it ends; the
// titles and the notice use it too.
constexpr ui::Color kYellow = 0xFFFF00;
// A step not yet reached: a muted light grey, readable on the dark picture without competing
// with the yellow of the steps done and running.
constexpr ui::Color kPendingStep = 0xB8B8B8;
// Size of the picture the label positions were designed against; ArrangeControls scales every
// position by the real picture size over these two.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;
constexpr int kLabelHeight = 16;
constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 25;

// All labels and buttons share this face and size; only colour and weight change.
ui::Font LabelFont(ui::Color color, bool bold) { return {"MS Sans Serif", 8, bold, color}; }

// The labels placed on the picture: their design position, which the layout scales, and the
// text a step label shows until its step begins.
struct PlacedLabel {
  const char* name;
  int left;
  int top;
  int width;
  const char* initialText;
};

// StepLabel picks the row at the step's number, so these rows must follow the order of
// InstallStep; the static_assert below checks only the count. The Spanish initial texts stay until
// StepBegins writes the page language's text.
constexpr PlacedLabel kStepLabels[] = {
    {kLDelReg, 113, 25, 260, "Realizando comprobaciones ..."},
    {kLCopyFiles, 441, 65, 220, "Copiando archivos ..."},
    {kLConfigReg, 516, 134, 220, "Modificando el Registro ...."},
    {kLInstallServ, 553, 219, 220, "Instalando el servicio ..."},
    {kLStartServ, 561, 300, 220, "Iniciando el servicio ..."},
    {kLEnd, 547, 392, 230, "Instalación finalizada."},
};
static_assert(sizeof kStepLabels / sizeof kStepLabels[0] == static_cast<std::size_t>(InstallStep::Count),
              "one label per step");

// Empty until SetTexts fills them in the chosen language on each show.
constexpr PlacedLabel kTitleLabels[] = {
    {kLTitulo1, 453, 466, 340, ""},
    {kLTitulo2, 453, 485, 340, ""},
};

}  // namespace

// exitWizard is held by reference, so the wizard's flag must outlive this page.
InstallPage::InstallPage(sys::System& system, ui::Application& app, InstallationOptions options,
                         std::function<InstallerSettings()> settings, bool& exitWizard)
    : system_(system),
      app_(app),
      options_(std::move(options)),
      settings_(std::move(settings)),
      exitWizard_(exitWizard),
      form_(app, kForm) {
  BuildControls();
}

void InstallPage::BuildControls() {
  form_.SetBorder(ui::BorderStyle::Fixed).SetCloseBox(true).SetKeyPreview(true);
  for (const PlacedLabel& label : kStepLabels) {
    form_.Add(ControlKind::Label, label.name, {label.left, label.top, label.width, kLabelHeight})
        .SetAutoSize(false)
        .SetOverPicture(true)
        .SetFont(LabelFont(kYellow, true))
        .SetText(label.initialText);
  }
  for (const PlacedLabel& label : kTitleLabels) {
    form_.Add(ControlKind::Label, label.name, {label.left, label.top, label.width, kLabelHeight})
        .SetAutoSize(false)
        .SetOverPicture(true)
        .SetFont(LabelFont(kYellow, true));
  }
  // Hidden on each show and made visible only by ShowFinalNotice.
  form_.Add(ControlKind::Label, kLAviso, {27, 536, 470, kLabelHeight})
      .SetAutoSize(false)
      .SetOverPicture(true)
      .SetFont(LabelFont(kYellow, true))
      .SetVisible(false);
  // Both buttons start at the origin; ArrangeControls gives them their real place once the picture
  // size is known.
  Control& back = form_.Add(ControlKind::Button, kBVolver, {0, 0, kButtonWidth, kButtonHeight})
                      .SetPicture(ui::picture::kGlyphExit)
                      .SetOverPicture(true)
                      .SetFont(LabelFont(ui::color::kBlack, true));
  Control& install = form_.Add(ControlKind::Button, kBInstalar, {0, 0, kButtonWidth, kButtonHeight})
                         .SetPicture(ui::picture::kGlyphSave)
                         .SetOverPicture(true)
                         .SetFont(LabelFont(ui::color::kBlack, true));
  // Added last, so that it lies beneath everything drawn on it.
  form_.Add(ControlKind::Picture, kImage1, {0, 0, kDesignWidth, kDesignHeight})
      .SetPicture(ui::picture::kInstallBackground);
  back.onClick = [this] { BVolverClick(); };
  install.onClick = [this] { BInstalarClick(); };
  form_.onShow = [this] { ArrangeControls(); };
  form_.onKeyDown = [this](int& key, ui::ShiftState shift) { FormKeyDown(key, shift); };
  form_.onCloseQuery = [this] { return FormCloseQuery(); };
}

void InstallPage::ArrangeControls() {
  const Control& picture = form_.Find(kImage1);
  const int width = picture.Width();
  const int height = picture.Height();
  form_.SetSize(width, height);
  for (const PlacedLabel& label : kStepLabels) {
    // Each show turns every step label back to the pending grey, so a page reached again after a
    // failed run shows no step as done.
    form_.Find(label.name).SetFont(LabelFont(kPendingStep, true));
  }
  // From the design positions every time, so showing the page again never moves a label further.
  const auto place = [&](const PlacedLabel& label) {
    Control& control = form_.Find(label.name);
    // With a 1024x768 picture, LCopyFiles (441, 65) gets left 441*1024/800 = 564 and top
    // (65+8)*768/600 = 93, minus half its height. The +8 is half of kLabelHeight, so the label's
    // centre, not its top, follows the picture.
    const int left = label.left * width / kDesignWidth;
    const int top = (label.top + 8) * height / kDesignHeight - control.Height() / 2;
    control.SetBounds({left, top, control.Width(), control.Height()});
  };
  for (const PlacedLabel& label : kStepLabels) place(label);
  for (const PlacedLabel& label : kTitleLabels) place(label);
  form_.Find(kImage1).SetBounds({0, 0, width, height});
  // On an 800x600 picture, Install goes to (645, 525), 30 from the right and 50 above the bottom,
  // and Back goes 15 further left at x 505.
  const int installLeft = width - kButtonWidth - 30;
  const int buttonTop = height - kButtonHeight - 50;
  form_.Find(kBInstalar).SetBounds({installLeft, buttonTop, kButtonWidth, kButtonHeight});
  form_.Find(kBVolver).SetBounds({installLeft - kButtonWidth - 15, buttonTop, kButtonWidth, kButtonHeight});
  // The language is read at every show and kept, because StepBegins writes step texts in language_
  // during the run.
  language_ = settings_().language;
  SetTexts(language_);
  form_.Find(kLAviso).SetVisible(false);
}

void InstallPage::SetTexts(Language language) {
  form_.SetCaption(std::string(InstallTextIn(InstallText::Caption, language)) + organisation::kCredit);
  form_.Find(kBVolver).SetText(InstallTextIn(InstallText::Back, language));
  form_.Find(kBInstalar).SetText(InstallTextIn(InstallText::Install, language));
  form_.Find(kLTitulo1).SetText(InstallTextIn(InstallText::Title1, language));
  form_.Find(kLTitulo2).SetText(InstallTextIn(InstallText::Title2, language));
}

void InstallPage::BInstalarClick() {
  // A click that reaches the page while a run waits for a program must not start another.
  if (running_) return;
  // Set before the run and left set if it throws, so the wizard ends either way.
  exitWizard_ = true;
  running_ = true;
  SetButtonsEnabled(false);
  try {
    RunInstallation(system_, settings_(), options_, *this);
    // The installation holds what an upgrade kept now.
    ForgetKeptData(system_);
  } catch (...) {
    // The page stays with the running step marked; the error box follows, and the user may
    // try again or leave.
    running_ = false;
    SetButtonsEnabled(true);
    throw;
  }
  // running_ must be false before Close, since FormCloseQuery refuses to close while it is true.
  running_ = false;
  SetButtonsEnabled(true);
  form_.Close();
}

void InstallPage::BVolverClick() {
  // Back does nothing during a run.
  if (!running_) form_.Close();
}

void InstallPage::FormKeyDown(int& key, ui::ShiftState shift) {
  if (key != ui::key::kF4 || (shift & ui::shift::kAlt) == 0) return;
  // Clearing the key stops Alt+F4 from reaching the form's own closing. During a run the flag is
  // still set, and the run's end closes the page.
  key = 0;
  exitWizard_ = true;
  if (!running_) form_.Close();
}

bool InstallPage::FormCloseQuery() { return !running_; }

void InstallPage::SetButtonsEnabled(bool enabled) {
  form_.Find(kBInstalar).SetEnabled(enabled);
  form_.Find(kBVolver).SetEnabled(enabled);
}

Control& InstallPage::StepLabel(InstallStep step) const {
  // The step's number indexes kStepLabels, whose rows keep InstallStep's order.
  return form_.Find(kStepLabels[static_cast<std::size_t>(step)].name);
}

void InstallPage::MarkStep(InstallStep step, bool running) {
  // Yellow bold marks the running step, and yellow plain marks a finished one. Repaint is asked
  // for at each mark because the installation runs inside the click handler.
  StepLabel(step).SetFont(LabelFont(kYellow, running));
  form_.Repaint();
}

void InstallPage::StepBegins(InstallStep step) {
  // Replaces the Spanish initial text with the step's text in the page's language.
  StepLabel(step).SetText(StepText(step, language_));
  MarkStep(step, true);
}

void InstallPage::StepEnds(InstallStep step) { MarkStep(step, false); }

void InstallPage::ShowFinalNotice() {
  // The notice uses the language read at the last show.
  form_.Find(kLAviso).SetText(InstallTextIn(InstallText::FinalNotice, language_)).SetVisible(true);
  form_.Repaint();
}

void InstallPage::ShowWarning(const std::string& text) { app_.ShowMessage(ui::MessageKind::Warning, text); }

void InstallPage::ShowError(const std::string& text) { app_.ShowMessage(ui::MessageKind::Error, text); }

// Shown as an information box, as opposed to ShowWarning and ShowError.
void InstallPage::Note(const std::string& text) { app_.ShowMessage(ui::MessageKind::Information, text); }

}  // namespace noctara::installer

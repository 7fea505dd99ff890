/*
 * Builds the uninstaller's form, then runs the removal with the window as its own display.
 * BuildControls creates the controls and wires the handlers, and FormCreate lays them out and
 * enables timer1. When timer1 fires, StartUninstallation checks for an administrator and runs
 * RunUninstallationSteps. Each StepBegins highlights a box and sets the label, and each StepEnds
 * ticks the box and advances the bar. Notes collected during the steps are shown with the
 * left-behind notice in one box, and then timer2 closes the form. While the steps run,
 * uninstalling_ makes the close query refuse.
 */
#include "uninstaller/UninstallProgressWindow.h"

#include "common/windows/SystemQueries.h"
#include "ui/Pictures.h"
#include "uninstaller/Texts.h"
#include "uninstaller/Uninstallation.h"

namespace noctara::uninstaller {
namespace {

using ui::BevelStyle;
using ui::Control;
using ui::ControlKind;
using namespace funinstall;

// The pause comes after each step, so each tick stays in view before the next box lights up. With
// five steps the window spends at least 1250 ms in these pauses, measured through the system's
// clock.
constexpr int kStepPauseMilliseconds = 250;
// This matches the five Run calls in RunUninstallationSteps. StepEnds adds one per step, so a full
// run takes the bar from 0 to 5.
constexpr int kSteps = 5;  // the progress bar's end
constexpr const char* kFace = "MS Sans Serif";

// Finished, and any value outside the switch, falls through to the last box, kCB7.
const char* StepBox(UninstallStep step) {
  switch (step) {
    case UninstallStep::StopService:
      return kCB1;
    case UninstallStep::UnregisterService:
      return kCB2;
    case UninstallStep::DeleteFiles:
      return kCB3;
    case UninstallStep::DeleteKeys:
      return kCB4;
    case UninstallStep::Finished:
      break;
  }
  return kCB7;
}

// The current step is bold and blue, and every other box is plain black.
ui::Font BoxFont(bool current) {
  return current ? ui::Font{kFace, 8, true, ui::color::kBlue} : ui::Font{kFace, 8, false, ui::color::kBlack};
}

}  // namespace

// FormCreate is queued through the application's Dispatch rather than called here, so it runs
// after the controls below exist.
UninstallProgressWindow::UninstallProgressWindow(sys::System& system, ui::Application& app)
    : app_(app),
      system_(system),
      form_(app, kForm),
      timer1_(form_.AddTimer(kTimer1, 2000, false)),
      timer2_(form_.AddTimer(kTimer2, 1000, false)) {
  BuildControls();
  app_.Dispatch([this] { FormCreate(); });
}

void UninstallProgressWindow::BuildControls() {
  form_.SetBorder(ui::BorderStyle::Fixed).SetCloseBox(false);
  Control& banner = form_.Add(ControlKind::Panel, kPanel1, {});
  form_.Add(ControlKind::Picture, kImage1, {}, &banner).SetPicture(ui::picture::kUninstallBanner);
  Control& side = form_.Add(ControlKind::Panel, kPanel2, {});
  form_.Add(ControlKind::Picture, kImage2, {}, &side).SetPicture(ui::picture::kUninstallSide);
  Control& main = form_.Add(ControlKind::Panel, kPanel3, {});
  Control& steps = form_.Add(ControlKind::Panel, kPanel, {}, &main);
  form_.Add(ControlKind::Label, kTitulo, {}, &steps);
  for (const char* box : {kCB1, kCB2, kCB3, kCB4, kCB7}) form_.Add(ControlKind::CheckBox, box, {}, &steps);
  form_.Add(ControlKind::Label, kEtiq, {}, &steps);
  form_.Add(ControlKind::ProgressBar, kPB1, {}, &steps);
  form_.Add(ControlKind::Button, kBitBtn1, {}, &main).SetPicture(ui::picture::kGlyphRemove);
  Control& exit = form_.Add(ControlKind::Button, kCerrar, {}, &main).SetPicture(ui::picture::kGlyphExit);

  exit.onClick = [this] { CerrarClick(); };
  timer1_.onTimer = [this] { Timer1Timer(); };
  timer2_.onTimer = [this] { Timer2Timer(); };
  // Returning false refuses a close request while the steps run. StartUninstallation resets this
  // flag only when the steps raise.
  form_.onCloseQuery = [this] { return !uninstalling_; };
}

void UninstallProgressWindow::FormCreate() {
  form_.SetCaption(Text(TextId::Caption)).SetClientSize(691, 460);
  form_.Find(kPanel1).SetBounds({0, 0, 687, 73}).SetBevels(BevelStyle::Lowered, BevelStyle::Raised);
  form_.Find(kImage1).SetBounds({3, 3, 681, 68});
  form_.Find(kPanel2).SetBounds({0, 71, 185, 386}).SetBevels(BevelStyle::Lowered, BevelStyle::Raised);
  form_.Find(kImage2).SetBounds({3, 2, 180, 382});
  form_.Find(kPanel3).SetBounds({187, 74, 500, 383}).SetBevels(BevelStyle::None, BevelStyle::Raised);
  Control& steps = form_.Find(kPanel).SetBounds({16, 16, 465, 321}).SetBevels(BevelStyle::Lowered, BevelStyle::Raised);
  // The boxes show the steps; the user cannot change them.
  steps.SetEnabled(false);

  form_.Find(kTitulo)
      .SetFont({kFace, 10, true, ui::color::kBlack, true})
      .SetText(Text(TextId::Title))
      .SetBounds({16, 16, 0, 0});
  const struct {
    const char* name;
    int top;
    const char* text;
  } boxes[] = {{kCB1, 48, Text(TextId::StopBox)},
               {kCB2, 72, Text(TextId::UnregisterBox)},
               {kCB3, 96, Text(TextId::FilesBox)},
               {kCB4, 120, Text(TextId::RegistryBox)},
               {kCB7, 160, Text(TextId::EndBox)}};
  for (const auto& box : boxes) {
    form_.Find(box.name).SetBounds({32, box.top, 400, 17}).SetFont(BoxFont(false)).SetText(box.text).SetChecked(false);
  }
  form_.Find(kEtiq)
      .SetFont({kFace, 8, true, ui::color::kBlue})
      .SetText(Text(TextId::LeaveNotice))
      .SetBounds({8, 272, 0, 0});
  form_.Find(kPB1).SetBounds({8, 288, 441, 16}).SetRange(0, kSteps).SetPosition(0);

  // The buttons are right-aligned to the steps panel. With the panel at left 16 and width 465,
  // right is 481, which puts the uninstall button at 351 and the exit button at 406. They overlap
  // at the same top, which is why only one is ever visible.
  const int right = steps.Left() + steps.Width();
  const ui::Font buttonFont{kFace, 8, true, ui::color::kBlack};
  form_.Find(kBitBtn1)
      .SetBounds({right - 130, 346, 130, 25})
      .SetFont(buttonFont)
      .SetText(Text(TextId::Uninstall))
      .SetEnabled(false);
  form_.Find(kCerrar)
      .SetBounds({right - 75, 346, 75, 25})
      .SetFont(buttonFont)
      .SetText(Text(TextId::Exit))
      .SetVisible(false);
  // This starts the two-second wait before StartUninstallation. Closing the window before then
  // removes nothing.
  timer1_.SetEnabled(true);
}

void UninstallProgressWindow::Timer1Timer() {
  timer1_.SetEnabled(false);
  StartUninstallation();
}

void UninstallProgressWindow::Timer2Timer() { form_.Close(); }

void UninstallProgressWindow::CerrarClick() { form_.Close(); }

void UninstallProgressWindow::StartUninstallation() {
  // A non-administrator gets a warning and the window closes before any step runs.
  if (!IsAdministrator(system_)) {
    app_.ShowMessage(ui::MessageKind::Warning, Text(TextId::NotAdministrator));
    form_.Close();
    return;
  }
  // From here on the window closes by itself; an Alt+F4 pressed meanwhile, even one the window
  // only sees after the steps, must not cut them short. After an error it is the only way out.
  uninstalling_ = true;
  // If a step raises, the flag is cleared so the window can be closed by hand, and the error is
  // rethrown. The left-behind box and the self-closing timer run only after steps that completed.
  try {
    RunUninstallation();
  } catch (...) {
    uninstalling_ = false;
    throw;
  }
  WarnAboutRemainingParts();
  timer2_.SetEnabled(true);
}

void UninstallProgressWindow::RunUninstallation() {
  // The window uses the normal-window style and the default Removal purpose. Once the steps
  // return, the uninstall button gives way to the exit button.
  RunUninstallationSteps(system_, kUninstallerStyle, *this);
  form_.Find(kBitBtn1).SetVisible(false);
  form_.Find(kCerrar).SetVisible(true);
}

void UninstallProgressWindow::StepBegins(UninstallStep step) {
  form_.Find(StepBox(step)).SetFont(BoxFont(true));
  form_.Find(kEtiq).SetText(StepText(step));
  form_.Repaint();
}

void UninstallProgressWindow::StepEnds(UninstallStep step) {
  Control& check = form_.Find(StepBox(step));
  check.SetChecked(true);
  Control& bar = form_.Find(kPB1);
  bar.SetPosition(bar.Position() + 1);
  // Nothing is checked here for failure: a step whose program failed is still ticked, and its
  // warning has already been shown.
  system_.clock.Sleep(kStepPauseMilliseconds);
  // The last box keeps its highlight.
  if (step != UninstallStep::Finished) check.SetFont(BoxFont(false));
}

void UninstallProgressWindow::ShowWarning(const std::string& text) { app_.ShowMessage(ui::MessageKind::Warning, text); }

void UninstallProgressWindow::ShowError(const std::string& text) { app_.ShowMessage(ui::MessageKind::Error, text); }

void UninstallProgressWindow::Note(const std::string& text) { notes_.push_back(text); }

// The notice comes first, and each note is added on a new line. The box is a warning only when
// something is left. For example, with nothing left and one taken-over key, an information box
// shows just that key's note.
void UninstallProgressWindow::WarnAboutRemainingParts() {
  const std::string notice = LeftBehindNotice(system_);
  std::string text = notice;
  for (const std::string& note : notes_) text += (text.empty() ? "" : "\n") + note;
  if (text.empty()) return;
  app_.ShowMessage(notice.empty() ? ui::MessageKind::Information : ui::MessageKind::Warning, text);
}

}  // namespace noctara::uninstaller

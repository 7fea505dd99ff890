#include "tests/fake/FakeView.h"

#include <cmath>
#include <stdexcept>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace noctara::ui {

namespace {

int CodePoints(const std::string& text) {
  int count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

TextSize FakeView::MeasureText(const std::string& text, const Font& font) {
  const int charWidth = static_cast<int>(std::lround(font.size * 0.6 * widthPercent_ / 100));
  const int height = static_cast<int>(std::lround(font.size * 4.0 / 3.0));
  return {CodePoints(text) * charWidth, height};
}

// The model holds every state the tests look at; there are no windows to update.
void FakeView::ControlChanged(Control&) {}
void FakeView::FormChanged(Form&) {}

void FakeView::FormDestroyed(Form& form) {
  for (const auto& timer : form.Timers()) running_.erase(timer.get());
}

void FakeView::ShowModal(Form& form) {
  log_.push_back("modal " + form.Name());
  if (scripts_.empty()) throw std::logic_error("No script queued for modal form " + form.Name());
  auto [formName, script] = std::move(scripts_.front());
  scripts_.pop_front();
  if (formName != form.Name()) {
    throw std::logic_error("Script for " + formName + " but form " + form.Name() + " was shown modally");
  }
  form.HandleShown();
  script(form);
  if (form.Modal()) throw std::logic_error("The script left form " + form.Name() + " open");
}

void FakeView::Show(Form& form) {
  log_.push_back("show " + form.Name());
  form.HandleShown();
}

void FakeView::Hide(Form& form) { log_.push_back("hide " + form.Name()); }

void FakeView::Close(Form& form) { log_.push_back("close " + form.Name()); }

void FakeView::Repaint(Form& form) { log_.push_back("repaint " + form.Name()); }

void FakeView::TimerChanged(Timer& timer) {
  if (timer.Enabled()) {
    running_.insert(&timer);
  } else {
    running_.erase(&timer);
  }
}

void FakeView::ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) {
  messages_.push_back({kind, text, caption});
}

bool FakeView::LoadJpegPicture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const bool whole = bytes.size() >= 5 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF &&
                     bytes[bytes.size() - 2] == 0xFF && bytes[bytes.size() - 1] == 0xD9;
  if (whole) pictures_.insert(name);
  return whole;
}

void FakeView::ReleasePicture(const std::string& name) { pictures_.erase(name); }

void FakeView::QueueModal(std::string formName, std::function<void(Form&)> script) {
  scripts_.emplace_back(std::move(formName), std::move(script));
}

Control& FakeView::Reachable(Form& form, const std::string& name) const {
  Control& control = form.Find(name);
  if (!form.Visible() || !control.Showing() || !control.Usable()) {
    throw std::logic_error("The user cannot reach " + name + " on form " + form.Name());
  }
  return control;
}

void FakeView::Click(Form& form, const std::string& control) { form.HandleClick(Reachable(form, control)); }

void FakeView::Type(Form& form, const std::string& edit, std::string text) {
  Control& box = Reachable(form, edit);
  if (box.ReadOnly()) throw std::logic_error("The user cannot type into read-only " + edit);
  form.HandleTextEdited(box, std::move(text));
}

void FakeView::PressArrow(Form& form, const std::string& upDown, int delta) {
  form.HandleUpDown(Reachable(form, upDown), delta);
}

void FakeView::PressKey(Form& form, const std::string& focused, int key, ShiftState shift) {
  Control* focus = focused.empty() ? nullptr : &Reachable(form, focused);
  if (form.HandleKeyDown(focus, key, shift)) return;
  if (key == key::kReturn && shift == shift::kNone) {
    if (Control* button = form.DefaultButton(); button != nullptr && button->Showing() && button->Usable()) {
      form.HandleClick(*button);
    }
  } else if (key == key::kF4 && shift == shift::kAlt) {
    form.HandleCloseRequest();
  }
}

void FakeView::ClickCloseBox(Form& form) {
  if (!form.Visible() || !form.CloseBox() || form.Border() == BorderStyle::None) {
    throw std::logic_error("Form " + form.Name() + " shows no close box");
  }
  form.HandleCloseRequest();
}

void FakeView::FireTimer(Form& form, const std::string& timer) {
  Timer& ticking = form.FindTimer(timer);
  if (!TimerRunning(ticking)) throw std::logic_error("Timer " + timer + " of form " + form.Name() + " is stopped");
  form.HandleTimer(ticking);
}

}  // namespace noctara::ui

/*
 * Owns a window's controls and timers and turns the view's reports into calls on them. Every
 * handler the view triggers runs through the application's Dispatch, so an exception in page code
 * shows an error box instead of unwinding into the view. The visible and modal flags are set here
 * before the view is told. ShowModal waits in the view until Close clears them and closes the
 * window.
 */
#include "ui/Form.h"

#include <stdexcept>

#include "ui/Application.h"
#include "ui/View.h"

namespace noctara::ui {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() { app_.GetView().FormDestroyed(*this); }

Form& Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
  return *this;
}

Form& Form::SetSize(int width, int height) { return Resize(width, height, false); }

Form& Form::SetClientSize(int width, int height) { return Resize(width, height, true); }

Form& Form::Resize(int width, int height, bool clientSized) {
  width_ = width;
  height_ = height;
  clientSized_ = clientSized;
  Changed();
  return *this;
}

Form& Form::SetBorder(BorderStyle border) {
  border_ = border;
  return *this;
}

Form& Form::SetCloseBox(bool closeBox) {
  closeBox_ = closeBox;
  return *this;
}

Form& Form::SetKeyPreview(bool keyPreview) {
  keyPreview_ = keyPreview;
  return *this;
}

Form& Form::SetTopmost(bool topmost) {
  topmost_ = topmost;
  return *this;
}

// Names are unique per form because Find looks controls up by name, and parents must be containers
// of this same form. Controls live behind unique_ptr so the references Add returns stay valid as
// the vector grows.
Control& Form::Add(ControlKind kind, std::string name, Bounds bounds, Control* parent) {
  for (const auto& control : controls_) {
    if (control->Name() == name) throw std::invalid_argument("Form " + name_ + " already has a control " + name);
  }
  if (parent != nullptr &&
      (&parent->Owner() != this || (parent->Kind() != ControlKind::Panel && parent->Kind() != ControlKind::GroupBox))) {
    throw std::invalid_argument("Control " + name + " needs a panel or group box of form " + name_ + " as parent");
  }
  controls_.push_back(std::make_unique<Control>(*this, kind, std::move(name), parent, bounds));
  return *controls_.back();
}

Control& Form::Find(const std::string& name) const {
  for (const auto& control : controls_) {
    if (control->Name() == name) return *control;
  }
  throw std::invalid_argument("Form " + name_ + " has no control " + name);
}

Control* Form::DefaultButton() const {
  for (const auto& control : controls_) {
    if (control->IsDefault()) return control.get();
  }
  return nullptr;
}

Timer& Form::AddTimer(std::string name, int intervalMs, bool enabled) {
  timers_.push_back(std::make_unique<Timer>(*this, std::move(name), intervalMs, enabled));
  app_.GetView().TimerChanged(*timers_.back());
  return *timers_.back();
}

Timer& Form::FindTimer(const std::string& name) const {
  for (const auto& timer : timers_) {
    if (timer->Name() == name) return *timer;
  }
  throw std::invalid_argument("Form " + name_ + " has no timer " + name);
}

void Form::ShowModal() {
  if (modal_) throw std::logic_error("Form " + name_ + " is already shown modally");
  modal_ = true;
  visible_ = true;
  // If the view throws, both flags are cleared before rethrowing, so the form can be shown again.
  try {
    app_.GetView().ShowModal(*this);
  } catch (...) {
    modal_ = false;
    visible_ = false;
    throw;
  }
  modal_ = false;
  visible_ = false;
}

void Form::Show() {
  if (visible_) return;
  visible_ = true;
  app_.GetView().Show(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  app_.GetView().Hide(*this);
}

void Form::Close() {
  // A form neither shown nor modal is left alone, so a second Close does not run onClose again.
  // onClose runs before the flags clear, and an exception it throws is shown but does not stop the
  // close.
  if (!visible_ && !modal_) return;
  app_.Dispatch(onClose);
  visible_ = false;
  modal_ = false;
  app_.GetView().Close(*this);
}

void Form::Repaint() { app_.GetView().Repaint(*this); }

void Form::HandleShown() { app_.Dispatch(onShow); }

void Form::HandleCloseRequest() {
  bool allowed = !onCloseQuery;  // a query that fails keeps the form open
  // If onCloseQuery throws, Dispatch shows the error and allowed stays false.
  if (onCloseQuery) app_.Dispatch([this, &allowed] { allowed = onCloseQuery(); });
  if (allowed) Close();
}

void Form::HandleClick(Control& control) {
  app_.Dispatch([&control] {
    // A check box toggles before onClick runs, so the handler reads the new state.
    if (control.Kind() == ControlKind::CheckBox) control.SetChecked(!control.Checked());
    if (control.onClick) control.onClick();
  });
}

void Form::HandleTextEdited(Control& edit, std::string text) {
  // SetText also makes a bound up-down follow the typed number.
  app_.Dispatch([&edit, &text] { edit.SetText(std::move(text)); });
}

void Form::HandleUpDown(Control& upDown, int delta) {
  app_.Dispatch([&upDown, delta] {
    upDown.Step(delta);
    if (upDown.onClick) upDown.onClick();
  });
}

bool Form::HandleKeyDown(Control* focused, int key, ShiftState shift) {
  // The form's handler runs first when KeyPreview is on or nothing has the focus. The focused
  // control's handler runs only if the key survived, and a final zero means some handler swallowed
  // it.
  if (onKeyDown && (keyPreview_ || focused == nullptr)) {
    app_.Dispatch([this, &key, shift] { onKeyDown(key, shift); });
  }
  if (key != 0 && focused != nullptr && focused->onKeyDown) {
    app_.Dispatch([focused, &key, shift] { focused->onKeyDown(key, shift); });
  }
  return key == 0;
}

void Form::HandleTimer(Timer& timer) { app_.Dispatch(timer.onTimer); }

void Form::ControlChanged(Control& control) { app_.GetView().ControlChanged(control); }

void Form::DefaultChanged(Control& button) {
  for (const auto& control : controls_) {
    // Leaves at most one default button, the one just set, which DefaultButton then finds.
    if (control.get() != &button && control->IsDefault()) control->SetDefault(false);
  }
}

void Form::Changed() { app_.GetView().FormChanged(*this); }

}  // namespace noctara::ui

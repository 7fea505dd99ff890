#pragma once
// What the window model needs from a toolkit. The model calls these; the view reports what the
// user does through the form's Handle* entry points.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Types.h"

namespace noctara::ui {

class Control;
class Form;
class Timer;

class View {
 public:
  virtual ~View() = default;

  // Size of one line of text in a font, in pixels.
  virtual TextSize MeasureText(const std::string& text, const Font& font) = 0;

  // A control's or the form's own state (caption, size) changed: show it if the form is on screen.
  virtual void ControlChanged(Control& control) = 0;
  virtual void FormChanged(Form& form) = 0;
  // The form object is going away: forget its windows and timers.
  virtual void FormDestroyed(Form& form) = 0;

  // Shows the form modally (its owner disabled) and returns once Close ends it.
  virtual void ShowModal(Form& form) = 0;
  // Show and hide leave a modal display running; Close ends it.
  virtual void Show(Form& form) = 0;
  virtual void Hide(Form& form) = 0;
  virtual void Close(Form& form) = 0;
  virtual void Repaint(Form& form) = 0;

  // Starts, restarts or stops the timer to match its interval and enabled state.
  virtual void TimerChanged(Timer& timer) = 0;

  // Decodes a JPEG picture (nothing else) held in memory and keeps it under the name, for
  // pictures and buttons to show; false when the bytes are no whole JPEG picture.
  virtual bool LoadJpegPicture(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
  virtual void ReleasePicture(const std::string& name) = 0;

  // A message box with one OK button; returns when it is dismissed.
  virtual void ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) = 0;
};

}  // namespace noctara::ui

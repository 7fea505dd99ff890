#pragma once
// A view without windows, for tests: fixed text metrics, modal displays played by scripts the test
// queues, simulated user actions through the same entry points the real windows use, and records
// of message boxes, form displays and running timers.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/View.h"

namespace noctara::ui {

struct RecordedMessage {
  MessageKind kind = MessageKind::Information;
  std::string text;
  std::string caption;
  bool operator==(const RecordedMessage& other) const {
    return kind == other.kind && text == other.text && caption == other.caption;
  }
};

class FakeView final : public View {
 public:
  // Text metrics: width = code points x round(size x 0.6 x percent / 100), height = round(size x 4 / 3),
  // in pixels; face and boldness do not matter. Arial 10 at 100 percent: 6 pixels a character, 13 high.
  TextSize MeasureText(const std::string& text, const Font& font) override;
  // Stands in for a wider or narrower font than the default 100 percent.
  void SetCharacterWidthPercent(int percent) { widthPercent_ = percent; }

  void ControlChanged(Control& control) override;
  void FormChanged(Form& form) override;
  void FormDestroyed(Form& form) override;
  // Runs the next queued script, which must be for this form and must close it.
  void ShowModal(Form& form) override;
  void Show(Form& form) override;
  void Hide(Form& form) override;
  void Close(Form& form) override;
  void Repaint(Form& form) override;
  void TimerChanged(Timer& timer) override;
  void ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) override;
  // A JPEG here is bytes that open with the start-of-image marker and end with the end-of-image
  // marker: enough to tell a picture from a truncated file or another format.
  bool LoadJpegPicture(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  void ReleasePicture(const std::string& name) override;

  // What the user does while the named form is shown modally, in the order the forms are shown.
  void QueueModal(std::string formName, std::function<void(Form&)> script);

  // The user's actions; each throws std::logic_error when a person could not do it (hidden or
  // disabled control, read-only box, stopped timer).
  void Click(Form& form, const std::string& control);
  void Type(Form& form, const std::string& edit, std::string text);
  void PressArrow(Form& form, const std::string& upDown, int delta);
  // Keys the handlers leave alone get the system's treatment: Enter clicks the default button,
  // Alt+F4 asks the form to close. Empty focus: the form itself has the focus.
  void PressKey(Form& form, const std::string& focused, int key, ShiftState shift);
  void ClickCloseBox(Form& form);
  void FireTimer(Form& form, const std::string& timer);

  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  // "modal NAME", "show NAME", "hide NAME", "close NAME", "repaint NAME", in order.
  const std::vector<std::string>& Log() const { return log_; }
  bool TimerRunning(const Timer& timer) const { return running_.count(&timer) != 0; }
  // Pictures loaded and not yet released.
  const std::set<std::string>& LoadedPictures() const { return pictures_; }

 private:
  Control& Reachable(Form& form, const std::string& name) const;

  std::deque<std::pair<std::string, std::function<void(Form&)>>> scripts_;
  std::vector<RecordedMessage> messages_;
  std::vector<std::string> log_;
  std::set<const Timer*> running_;
  std::set<std::string> pictures_;
  int widthPercent_ = 100;
};

}  // namespace noctara::ui

/*
 * Holds each control's state and reports every visible change to its form, which passes it to the
 * view. Self-sizing labels measure their text through the application's view when text, font,
 * bounds or AutoSize change. An up-down and its edit box point at each other. Setting the position
 * writes the box's text, and setting the text makes the up-down parse it back without writing it
 * again, so the two never loop.
 */
#include "ui/Control.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/View.h"

namespace noctara::ui {

std::optional<int> ParseBoxNumber(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  // "  +42 " gives first 2 and last 5. The plus is skipped, and from_chars reads "42" and stops
  // exactly at last, giving 42. Inner blanks, trailing letters or int overflow leave ptr short or
  // ec set, so "1 2" and "12a" give nothing.
  const auto last = text.find_last_not_of(' ') + 1;
  // from_chars takes a minus sign but not a plus sign, so a plus is stepped over; a digit must follow it.
  const bool plus = text[first] == '+';
  const auto digits = plus ? first + 1 : first;
  // Requiring a digit refuses "+-5", which from_chars would otherwise read as -5.
  if (plus && (digits == last || text[digits] < '0' || text[digits] > '9')) return std::nullopt;
  const char* end = text.data() + last;
  int number = 0;
  const auto result = std::from_chars(text.data() + digits, end, number);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return number;
}

Control::Control(Form& form, ControlKind kind, std::string name, Control* parent, Bounds bounds)
    : form_(form),
      kind_(kind),
      name_(std::move(name)),
      parent_(parent),
      bounds_(bounds),
      autoSize_(kind == ControlKind::Label) {}

Control& Control::SetText(std::string text) {
  text_ = std::move(text);
  // The label is measured first, then the up-down follows, and the view hears of the change last.
  Measure();
  if (upDown_ != nullptr) upDown_->FollowAssociate();
  Changed();
  return *this;
}

Control& Control::SetBounds(Bounds bounds) {
  bounds_ = bounds;
  Measure();
  Changed();
  return *this;
}

Control& Control::SetLeft(int left) {
  bounds_.left = left;
  Changed();
  return *this;
}

Control& Control::SetFont(Font font) {
  font_ = std::move(font);
  Measure();
  Changed();
  return *this;
}

Control& Control::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Measure();
  Changed();
  return *this;
}

Control& Control::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
  return *this;
}

bool Control::Showing() const { return visible_ && (parent_ == nullptr || parent_->Showing()); }

Control& Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
  return *this;
}

bool Control::Usable() const { return enabled_ && (parent_ == nullptr || parent_->Usable()); }

Control& Control::SetChecked(bool checked) {
  checked_ = checked;
  Changed();
  return *this;
}

Control& Control::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
  return *this;
}

Control& Control::SetRange(int min, int max) {
  if (min > max) throw std::invalid_argument("Control " + name_ + ": range minimum above maximum");
  min_ = min;
  max_ = max;
  // Narrowing the range pulls the position inside it, e.g. 80 becomes 60 for 5..60; the bound box
  // is not rewritten here.
  position_ = std::clamp(position_, min_, max_);
  Changed();
  return *this;
}

Control& Control::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  Changed();
  if (associate_ != nullptr) associate_->SetText(std::to_string(position_));
  return *this;
}

Control& Control::SetAssociate(Control& edit) {
  if (kind_ != ControlKind::UpDown || edit.kind_ != ControlKind::Edit) {
    throw std::invalid_argument("Only an up-down binds to an edit box: " + name_ + ", " + edit.name_);
  }
  // The previously bound box is unhooked so it stops driving this up-down; SetPosition then writes
  // the current position into the new box.
  if (associate_ != nullptr) associate_->upDown_ = nullptr;
  associate_ = &edit;
  edit.upDown_ = this;
  return SetPosition(position_);
}

void Control::Step(int delta) { SetPosition(position_ + delta); }

void Control::FollowAssociate() {
  // Text that is not a number leaves the position alone. An out-of-range number is clamped without
  // rewriting the box: "75" in 5..60 sets 60 while the box keeps "75".
  const std::optional<int> number = ParseBoxNumber(associate_->text_);
  if (!number) return;
  position_ = std::clamp(*number, min_, max_);
  Changed();
}

Control& Control::SetHint(std::string hint) {
  hint_ = std::move(hint);
  Changed();
  return *this;
}

Control& Control::SetPicture(std::string picture) {
  picture_ = std::move(picture);
  Changed();
  return *this;
}

Control& Control::SetOverPicture(bool overPicture) {
  overPicture_ = overPicture;
  return *this;
}

Control& Control::SetDefault(bool isDefault) {
  default_ = isDefault;
  // Only turning the flag on asks the form to clear the others; SetDefault(false) does not call
  // back, so there is no recursion.
  if (isDefault) form_.DefaultChanged(*this);
  Changed();
  return *this;
}

Control& Control::ClearLines() {
  lines_.clear();
  Changed();
  return *this;
}

Control& Control::AddLine(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
  return *this;
}

Control& Control::SetBevels(BevelStyle inner, BevelStyle outer) {
  bevelInner_ = inner;
  bevelOuter_ = outer;
  Changed();
  return *this;
}

void Control::Changed() { form_.ControlChanged(*this); }

void Control::Measure() {
  if (!autoSize_) return;
  const TextSize size = form_.App().GetView().MeasureText(text_, font_);
  bounds_.width = size.width;
  bounds_.height = size.height;
}

}  // namespace noctara::ui

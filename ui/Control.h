#pragma once
// One control of a form: the state page code reads and writes, and the state the view shows.
// Setters return the control so a declaration reads as one chain.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Types.h"

namespace noctara::ui {

class Form;

// The number an edit box holds: decimal digits after an optional sign, blanks around them allowed;
// nothing for any other text or a number beyond int. The up-down and every check of a box read it so.
std::optional<int> ParseBoxNumber(const std::string& text);

enum class ControlKind {
  Panel,     // container with bevels
  GroupBox,  // container with a captioned frame
  Label,     // one line of text; with AutoSize on (the default) measured whenever text or font change
  Edit,      // one-line text box
  UpDown,    // arrows bound to an edit box holding a number
  Bevel,     // separator line, vertical when taller than wide
  Picture,   // a bitmap, drawn unscaled from the top-left corner
  Button,    // push button with optional picture (glyph) before the text
  CheckBox,
  Memo,      // multi-line text held as lines
  RichEdit,  // multi-line text; RTF when the text starts with "{\rtf"
  ProgressBar,
};

enum class BevelStyle { None, Raised, Lowered };

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, Control* parent, Bounds bounds);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& Owner() const { return form_; }
  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }

  const std::string& Text() const { return text_; }
  Control& SetText(std::string text);

  const Bounds& GetBounds() const { return bounds_; }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  // A self-sizing label keeps its measured size whatever is asked here.
  Control& SetBounds(Bounds bounds);
  Control& SetLeft(int left);

  const Font& GetFont() const { return font_; }
  Control& SetFont(Font font);

  bool AutoSize() const { return autoSize_; }
  Control& SetAutoSize(bool autoSize);

  bool Visible() const { return visible_; }
  Control& SetVisible(bool visible);
  // Visible itself and inside visible containers.
  bool Showing() const;

  bool Enabled() const { return enabled_; }
  Control& SetEnabled(bool enabled);
  // Enabled itself and inside enabled containers.
  bool Usable() const;

  bool Checked() const { return checked_; }
  Control& SetChecked(bool checked);

  bool ReadOnly() const { return readOnly_; }
  Control& SetReadOnly(bool readOnly);

  // Up-down and progress bar. An up-down steps by 1 and stops at the ends.
  int Min() const { return min_; }
  int Max() const { return max_; }
  Control& SetRange(int min, int max);
  int Position() const { return position_; }
  // A bound up-down also writes the number into its edit box.
  Control& SetPosition(int position);

  // Binds an up-down to an edit box: the box shows the position, and a number typed into the box
  // becomes the position (clamped to the range; the text itself stays as typed).
  Control* Associate() const { return associate_; }
  Control& SetAssociate(Control& edit);
  // An arrow of the up-down: delta +1 (up) or -1 (down).
  void Step(int delta);

  // Name of a bitmap resource (see Pictures.h); empty for none.
  const std::string& Picture() const { return picture_; }
  Control& SetPicture(std::string picture);

  // The tooltip shown while the mouse rests on the control; empty for none.
  const std::string& Hint() const { return hint_; }
  Control& SetHint(std::string hint);
  // Meant to lie over a picture of its container (drawn on it); the layout check allows that.
  bool OverPicture() const { return overPicture_; }
  Control& SetOverPicture(bool overPicture);

  // The button Enter clicks; at most one per form.
  bool IsDefault() const { return default_; }
  Control& SetDefault(bool isDefault);

  const std::vector<std::string>& Lines() const { return lines_; }
  Control& ClearLines();
  Control& AddLine(std::string line);

  // Panel bevels; a vertical or horizontal bevel line is always lowered.
  BevelStyle BevelInner() const { return bevelInner_; }
  BevelStyle BevelOuter() const { return bevelOuter_; }
  Control& SetBevels(BevelStyle inner, BevelStyle outer);

  // Fired by the user's click (button, check box after it toggled, picture, up-down arrow).
  std::function<void()> onClick;
  // Key pressed while this control has the focus; set key to 0 to swallow it.
  std::function<void(int& key, ShiftState shift)> onKeyDown;

 private:
  void Changed();
  void Measure();
  void FollowAssociate();

  Form& form_;
  const ControlKind kind_;
  const std::string name_;
  Control* const parent_;
  std::string text_;
  Bounds bounds_;
  Font font_;
  bool autoSize_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  bool readOnly_ = false;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  Control* associate_ = nullptr;
  Control* upDown_ = nullptr;  // the up-down bound to this edit box
  std::string picture_;
  std::string hint_;
  bool default_ = false;
  bool overPicture_ = false;
  std::vector<std::string> lines_;
  BevelStyle bevelInner_ = BevelStyle::None;
  BevelStyle bevelOuter_ = BevelStyle::None;
};

}  // namespace noctara::ui

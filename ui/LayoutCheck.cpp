#include "ui/LayoutCheck.h"

#include <optional>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Pictures.h"
#include "ui/View.h"

namespace noctara::ui {

namespace {

// What a control's frame and furniture take from its size, around the text (a little more than the
// standard controls draw, so a text that passes does not touch a frame).
constexpr int kEditFrameWidth = 8;   // sunken border and inner margin, both sides
constexpr int kEditFrameHeight = 4;  // sunken border, top and bottom
constexpr int kButtonFrame = 8;      // raised border and focus rectangle, both sides
constexpr int kGlyphGap = 4;         // between a button's glyph and its text
constexpr int kCheckMarkWidth = 18;  // the box and the gap before the text
constexpr int kCaptionIndent = 16;   // a group caption starts 8 in and the frame needs as much on the right

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// A control meant to lie over a picture may do so; pictures are drawn first.
bool MayOverlap(const Control& a, const Control& b) {
  return (a.Kind() == ControlKind::Picture && b.OverPicture()) || (b.Kind() == ControlKind::Picture && a.OverPicture());
}

// The room a control leaves for its one line of text; nothing for controls whose text is not one line.
std::optional<TextSize> TextRoom(const Control& control) {
  const int width = control.Width();
  const int height = control.Height();
  switch (control.Kind()) {
    case ControlKind::Label:
      return TextSize{width, height};
    case ControlKind::Edit:
      return TextSize{width - kEditFrameWidth, height - kEditFrameHeight};
    case ControlKind::Button: {
      const int glyph = control.Picture().empty() ? 0 : picture::kGlyphSize + (control.Text().empty() ? 0 : kGlyphGap);
      return TextSize{width - kButtonFrame - glyph, height - kButtonFrame / 2};
    }
    case ControlKind::CheckBox:
      return TextSize{width - kCheckMarkWidth, height};
    case ControlKind::GroupBox:
      return TextSize{width - kCaptionIndent, height};
    default:
      return std::nullopt;
  }
}

std::string Describe(const TextSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

std::vector<std::string> CheckLayout(const Form& form) {
  std::vector<std::string> faults;
  const auto& controls = form.Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& control = *controls[i];
    if (!control.Showing()) continue;
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control& other = *controls[j];
      if (other.Parent() != control.Parent() || !other.Showing() || MayOverlap(control, other)) continue;
      if (Overlap(control.GetBounds(), other.GetBounds())) {
        faults.push_back(form.Name() + ": " + control.Name() + " and " + other.Name() + " overlap");
      }
    }
    const std::optional<TextSize> room = TextRoom(control);
    if (!room || control.Text().empty()) continue;
    const TextSize text = form.App().GetView().MeasureText(control.Text(), control.GetFont());
    if (text.width > room->width || text.height > room->height) {
      faults.push_back(form.Name() + ": the text of " + control.Name() + " needs " + Describe(text) + " and has " +
                       Describe(*room));
    }
  }
  return faults;
}

}  // namespace noctara::ui

#pragma once
// Plain values shared by the window model and the views that show it.
#include <cstdint>
#include <string>

namespace noctara::ui {

// 0xRRGGBB.
using Color = std::uint32_t;

namespace color {
constexpr Color kBlack = 0x000000;
constexpr Color kBlue = 0x0000FF;
constexpr Color kGreen = 0x008000;
}  // namespace color

// Position relative to the parent (the form's client area for top-level controls) and size, in pixels.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

// Size in points, as the programs were designed; the view turns it into pixels for the screen.
struct Font {
  std::string name = "Arial";
  int size = 8;
  bool bold = false;
  Color color = color::kBlack;
  bool underline = false;
  bool operator==(const Font& other) const {
    return name == other.name && size == other.size && bold == other.bold && color == other.color &&
           underline == other.underline;
  }
};

struct TextSize {
  int width = 0;
  int height = 0;
};

enum class MessageKind { Information, Warning, Error };

// Modifier keys held down with a key, combined with |.
using ShiftState = unsigned;
namespace shift {
constexpr ShiftState kNone = 0;
constexpr ShiftState kShift = 1;
constexpr ShiftState kAlt = 2;
constexpr ShiftState kCtrl = 4;
}  // namespace shift

// Windows virtual-key codes, so the real view passes keys through unchanged.
namespace key {
constexpr int kReturn = 0x0D;
constexpr int kF4 = 0x73;
}  // namespace key

}  // namespace noctara::ui

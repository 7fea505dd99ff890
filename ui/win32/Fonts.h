#pragma once
// Fonts at the screen's resolution, each created once, and text measured in them.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "ui/Types.h"

namespace noctara::ui::win32 {

COLORREF ToColorRef(Color color);

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  HFONT Get(const Font& font);
  TextSize Measure(const std::string& text, const Font& font);

 private:
  int dpiY_;
  std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts_;
};

}  // namespace noctara::ui::win32

#pragma once
// What the standard controls cannot draw the way the programs look: panels and group boxes with
// coloured captions, bevel lines, pictures, and buttons with a glyph and a bold caption.
#include <windows.h>

#include <map>
#include <string>

#include "ui/Control.h"
#include "ui/win32/Fonts.h"

namespace noctara::ui::win32 {

// The program's bitmap resources by name, loaded once.
class Pictures {
 public:
  Pictures() = default;
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // nullptr when the program has no such bitmap.
  HBITMAP Get(const std::string& name);
  // The bitmap as a pattern brush, for the background of text lying over it; nullptr without one.
  HBRUSH Brush(const std::string& name);
  // A picture made at run time (a decoded file), kept under its name until dropped.
  void Put(const std::string& name, HBITMAP bitmap);
  void Drop(const std::string& name);

 private:
  std::map<std::string, HBITMAP> bitmaps_;
  std::map<std::string, HBRUSH> brushes_;
};

// A panel or group box, in its own window's WM_PAINT.
void PaintContainer(HWND window, HDC dc, const Control& control, Fonts& fonts);
// A bevel line, picture or button, in WM_DRAWITEM.
void DrawOwnerItem(const DRAWITEMSTRUCT& item, const Control& control, Fonts& fonts, Pictures& pictures);

}  // namespace noctara::ui::win32

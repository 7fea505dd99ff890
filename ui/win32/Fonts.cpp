#include "ui/win32/Fonts.h"

#include "common/system/win32/WideText.h"

namespace noctara::ui::win32 {

using noctara::win32::Wide;

COLORREF ToColorRef(Color color) { return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); }

Fonts::Fonts() {
  HDC screen = GetDC(nullptr);
  dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
}

Fonts::~Fonts() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT Fonts::Get(const Font& font) {
  const auto key = std::make_tuple(font.name, font.size, font.bold, font.underline);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // Negative height: the character height in pixels for the point size at this screen's resolution.
  HFONT created =
      CreateFontW(-MulDiv(font.size, dpiY_, 72), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                  font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(font.name).c_str());
  fonts_.emplace(key, created);
  return created;
}

TextSize Fonts::Measure(const std::string& text, const Font& font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, Get(font));
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return {size.cx, metrics.tmHeight};
}

}  // namespace noctara::ui::win32

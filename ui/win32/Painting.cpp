#include "ui/win32/Painting.h"

#include "common/system/win32/WideText.h"

namespace noctara::ui::win32 {

using noctara::win32::Wide;

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// Glyphs follow the usual convention: the bottom-left pixel's colour is see-through.
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, bool glyph) {
  const SIZE size = BitmapSize(bitmap);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  if (glyph) {
    TransparentBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, size.cx, size.cy, GetPixel(memory, 0, size.cy - 1));
  } else {
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
}

UINT EdgeBits(BevelStyle inner, BevelStyle outer) {
  UINT bits = 0;
  if (outer == BevelStyle::Raised) bits |= BDR_RAISEDOUTER;
  if (outer == BevelStyle::Lowered) bits |= BDR_SUNKENOUTER;
  if (inner == BevelStyle::Raised) bits |= BDR_RAISEDINNER;
  if (inner == BevelStyle::Lowered) bits |= BDR_SUNKENINNER;
  return bits;
}

void DrawButton(const DRAWITEMSTRUCT& item, const Control& button, Fonts& fonts, Pictures& pictures) {
  HDC dc = item.hDC;
  RECT frame = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  if (button.IsDefault()) {
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&frame, -1, -1);
  }
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

  HBITMAP glyph = button.Picture().empty() ? nullptr : pictures.Get(button.Picture());
  const SIZE glyphSize = glyph != nullptr ? BitmapSize(glyph) : SIZE{0, 0};
  const std::wstring text = Wide(button.Text());
  HGDIOBJ previousFont = SelectObject(dc, fonts.Get(button.GetFont()));
  // "&" marks the access key, drawn underlined, as standard buttons do.
  RECT measured{0, 0, 0, 0};
  if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  const SIZE textSize{measured.right, measured.bottom};
  const int gap = glyph != nullptr && !text.empty() ? 4 : 0;
  const int offset = pushed ? 1 : 0;
  int x = (frame.left + frame.right - glyphSize.cx - gap - textSize.cx) / 2 + offset;
  const int middle = (frame.top + frame.bottom) / 2 + offset;
  // A button with a caption has a glyph with a see-through background; one without is a picture.
  if (glyph != nullptr) DrawBitmap(dc, glyph, x, middle - glyphSize.cy / 2, !text.empty());
  x += glyphSize.cx + gap;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc,
               (item.itemState & ODS_DISABLED) != 0 ? GetSysColor(COLOR_GRAYTEXT) : ToColorRef(button.GetFont().color));
  RECT place{x, middle - textSize.cy / 2, x + textSize.cx, middle - textSize.cy / 2 + textSize.cy};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_SINGLELINE | DT_NOCLIP);
  SelectObject(dc, previousFont);

  if ((item.itemState & ODS_FOCUS) != 0) {
    InflateRect(&frame, -3, -3);
    DrawFocusRect(dc, &frame);
  }
}

}  // namespace

Pictures::~Pictures() {
  for (const auto& [name, brush] : brushes_) {
    if (brush != nullptr) DeleteObject(brush);
  }
  for (const auto& [name, bitmap] : bitmaps_) {
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
}

HBITMAP Pictures::Get(const std::string& name) {
  if (const auto found = bitmaps_.find(name); found != bitmaps_.end()) return found->second;
  HANDLE image = LoadImageW(GetModuleHandleW(nullptr), Wide(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  HBITMAP bitmap = static_cast<HBITMAP>(image);
  bitmaps_.emplace(name, bitmap);
  return bitmap;
}

HBRUSH Pictures::Brush(const std::string& name) {
  if (const auto found = brushes_.find(name); found != brushes_.end()) return found->second;
  HBITMAP bitmap = Get(name);
  HBRUSH brush = bitmap != nullptr ? CreatePatternBrush(bitmap) : nullptr;
  brushes_.emplace(name, brush);
  return brush;
}

void Pictures::Put(const std::string& name, HBITMAP bitmap) {
  Drop(name);
  bitmaps_[name] = bitmap;
}

void Pictures::Drop(const std::string& name) {
  if (const auto found = bitmaps_.find(name); found != bitmaps_.end()) {
    if (found->second != nullptr) DeleteObject(found->second);
    bitmaps_.erase(found);
  }
  if (const auto brush = brushes_.find(name); brush != brushes_.end()) {
    if (brush->second != nullptr) DeleteObject(brush->second);
    brushes_.erase(brush);
  }
}

void PaintContainer(HWND window, HDC dc, const Control& control, Fonts& fonts) {
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ previousFont = SelectObject(dc, fonts.Get(control.GetFont()));
  SetTextColor(dc, ToColorRef(control.GetFont().color));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const std::wstring text = Wide(control.Text());
  if (control.Kind() == ControlKind::Panel) {
    if (const UINT edge = EdgeBits(control.BevelInner(), control.BevelOuter()); edge != 0) {
      DrawEdge(dc, &client, edge, BF_RECT);
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    // The frame runs through the middle of the caption, which sits on a gap near the left end.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = client;
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!text.empty()) {
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      const RECT gap{6, 0, 8 + size.cx + 2, metrics.tmHeight};
      ExtTextOutW(dc, 8, 0, ETO_OPAQUE, &gap, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
  }
  SelectObject(dc, previousFont);
}

void DrawOwnerItem(const DRAWITEMSTRUCT& item, const Control& control, Fonts& fonts, Pictures& pictures) {
  if (control.Kind() == ControlKind::Button) {
    DrawButton(item, control, fonts, pictures);
    return;
  }
  RECT area = item.rcItem;
  FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (control.Kind() == ControlKind::Bevel) {
    const bool vertical = area.bottom - area.top > area.right - area.left;
    DrawEdge(item.hDC, &area, EDGE_ETCHED, vertical ? BF_LEFT : BF_TOP);
  } else if (HBITMAP bitmap = pictures.Get(control.Picture()); bitmap != nullptr) {
    DrawBitmap(item.hDC, bitmap, area.left, area.top, false);
  }
}

}  // namespace noctara::ui::win32

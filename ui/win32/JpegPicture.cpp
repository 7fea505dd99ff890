#include "ui/win32/JpegPicture.h"

#include <objidl.h>
// GDI+'s headers expect min and max, which NOMINMAX keeps out of <windows.h>.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace noctara::ui::win32 {
namespace {

using namespace Gdiplus::DllExports;

// ImageFormatJPEG, written out so no GUID library is needed.
const GUID kJpegFormat = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// GDI+ is started once and left running until the program ends.
bool StartGdiplus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  return started;
}

IStream* StreamOver(const std::vector<std::uint8_t>& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(target));
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    GlobalFree(memory);
    return nullptr;
  }
  return stream;
}

HBITMAP CopyToBitmap(Gdiplus::GpImage* image) {
  UINT width = 0, height = 0;
  if (GdipGetImageWidth(image, &width) != Gdiplus::Ok || GdipGetImageHeight(image, &height) != Gdiplus::Ok ||
      width == 0 || height == 0) {
    return nullptr;
  }
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(width), static_cast<int>(height));
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  Gdiplus::GpGraphics* graphics = nullptr;
  bool drawn = false;
  if (GdipCreateFromHDC(memory, &graphics) == Gdiplus::Ok) {
    drawn = GdipDrawImageRectI(graphics, image, 0, 0, static_cast<INT>(width), static_cast<INT>(height)) == Gdiplus::Ok;
    GdipDeleteGraphics(graphics);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  if (!drawn) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

}  // namespace

HBITMAP DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || !StartGdiplus()) return nullptr;
  IStream* stream = StreamOver(bytes);
  if (stream == nullptr) return nullptr;
  HBITMAP bitmap = nullptr;
  Gdiplus::GpImage* image = nullptr;
  if (GdipLoadImageFromStream(stream, &image) == Gdiplus::Ok) {
    GUID format{};
    if (GdipGetImageRawFormat(image, &format) == Gdiplus::Ok && IsEqualGUID(format, kJpegFormat)) {
      bitmap = CopyToBitmap(image);
    }
    GdipDisposeImage(image);
  }
  stream->Release();
  return bitmap;
}

}  // namespace noctara::ui::win32

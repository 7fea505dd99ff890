#pragma once
// A JPEG picture held in memory, decoded with GDI+ onto a plain bitmap.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace noctara::ui::win32 {

// nullptr unless the bytes are a JPEG picture GDI+ can decode (another format, a PNG named .jpg
// included, is refused). The decoded image is let go at once; the bitmap is the caller's.
HBITMAP DecodeJpeg(const std::vector<std::uint8_t>& bytes);

}  // namespace noctara::ui::win32

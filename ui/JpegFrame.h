#pragma once
// The size a JPEG file's frame header declares, read before any decoder sees the bytes: a few
// bytes can declare 65535 x 65535 pixels, gigabytes once decoded, and a picture that large is of
// no use to a window anyway.
#include <cstdint>
#include <optional>
#include <vector>

namespace noctara::ui {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The largest side, in pixels, of a picture the programs decode.
inline constexpr int kLargestPictureSide = 4096;

// The frame's size, walking the segments from the start-of-image marker to the first frame
// header; nothing for bytes that are no JPEG, whose segments run past their end, or that reach
// their image data or end without a frame, or a frame of no pixels.
std::optional<PictureSize> JpegFrameSize(const std::vector<std::uint8_t>& bytes);

// A JPEG whose frame is found and at most kLargestPictureSide each way.
bool IsDecodableJpeg(const std::vector<std::uint8_t>& bytes);

}  // namespace noctara::ui

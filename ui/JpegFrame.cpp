#include "ui/JpegFrame.h"

namespace noctara::ui {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

// SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

int BigEndian16(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] << 8 | bytes[at + 1]; }

}  // namespace

std::optional<PictureSize> JpegFrameSize(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 2 || bytes[0] != kMarker || bytes[1] != kStartOfImage) return std::nullopt;
  std::size_t at = 2;
  // Every turn moves on by at least one byte, so the walk ends with the bytes.
  while (at < bytes.size()) {
    if (bytes[at] != kMarker) return std::nullopt;
    // A marker may be preceded by any number of fill bytes.
    while (at < bytes.size() && bytes[at] == kMarker) ++at;
    if (at == bytes.size()) return std::nullopt;
    const std::uint8_t marker = bytes[at++];
    if (StandsAlone(marker)) continue;
    if (marker == kStartOfImage || marker == kEndOfImage || marker == kStartOfScan || marker == 0x00) {
      return std::nullopt;
    }
    if (bytes.size() - at < 2) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(BigEndian16(bytes, at));
    // The length counts its own two bytes.
    if (length < 2 || length > bytes.size() - at) return std::nullopt;
    if (IsFrameHeader(marker)) {
      // Precision, height, width, then the components.
      if (length < 8) return std::nullopt;
      const PictureSize size{BigEndian16(bytes, at + 5), BigEndian16(bytes, at + 3)};
      if (size.width == 0 || size.height == 0) return std::nullopt;
      return size;
    }
    at += length;
  }
  return std::nullopt;
}

bool IsDecodableJpeg(const std::vector<std::uint8_t>& bytes) {
  const std::optional<PictureSize> size = JpegFrameSize(bytes);
  return size && size->width <= kLargestPictureSide && size->height <= kLargestPictureSide;
}

}  // namespace noctara::ui

/*
 * Decodes little-endian UTF-16 byte chunks into UTF-8, keeping a split byte and a waiting high
 * surrogate in the object's fields so that a chunk may end anywhere.
 */
#include "common/windows/Utf16Export.h"

namespace noctara {
namespace {

constexpr unsigned kReplacement = 0xFFFD;

// Standard UTF-8 encoding by range: one byte below 0x80, two below 0x800, three below 0x10000,
// else four.
void AppendUtf8(unsigned code, std::string* utf8) {
  if (code < 0x80) {
    *utf8 += static_cast<char>(code);
  } else if (code < 0x800) {
    *utf8 += static_cast<char>(0xC0 | (code >> 6));
    *utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *utf8 += static_cast<char>(0xE0 | (code >> 12));
    *utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *utf8 += static_cast<char>(0xF0 | (code >> 18));
    *utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *utf8 += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

bool Utf16Export::Append(const unsigned char* bytes, std::size_t count, bool last, std::string* utf8) {
  std::size_t at = 0;
  const auto unit = [&](unsigned value) {
    if (value == 0) return false;
    if (value >= 0xD800 && value <= 0xDBFF) {
      if (high_ != 0) AppendUtf8(kReplacement, utf8);
      high_ = value;
    } else if (value >= 0xDC00 && value <= 0xDFFF) {
      // A low half after a high one combines; for example 0xD83D then 0xDE00 gives 0x10000 + (0x3D
      // << 10) + 0x200 = 0x1F600. A low half with no high one is replaced.
      AppendUtf8(high_ != 0 ? 0x10000 + ((high_ - 0xD800) << 10) + (value - 0xDC00) : kReplacement, utf8);
      high_ = 0;
    } else {
      if (high_ != 0) AppendUtf8(kReplacement, utf8);
      high_ = 0;
      AppendUtf8(value, utf8);
    }
    return true;
  };
  if (hasOdd_ && count > 0) {
    hasOdd_ = false;
    // The byte kept from the previous chunk is the low byte, and this chunk's first byte is the
    // high one.
    if (!unit(odd_ | (bytes[0] << 8))) return false;
    at = 1;
  }
  for (; at + 1 < count; at += 2) {
    if (!unit(bytes[at] | (bytes[at + 1] << 8))) return false;
  }
  if (at < count) {
    odd_ = bytes[at];
    hasOdd_ = true;
  }
  if (last) {
    // No chunk follows the last one, so a waiting half pair or odd byte can never complete.
    if (high_ != 0 || hasOdd_) AppendUtf8(kReplacement, utf8);
    high_ = 0;
    hasOdd_ = false;
  }
  return true;
}

}  // namespace noctara

#pragma once
// An export saved in UTF-16 (a PowerShell redirection writes it so), turned into UTF-8 piece by
// piece as it is read: Wine's XML reader (8.0) loses its place in UTF-16 input after its first
// piece, while UTF-8 it reads as Windows does.
#include <cstddef>
#include <string>

namespace noctara {

class Utf16Export {
 public:
  // Turns the little-endian UTF-16 bytes into UTF-8 at the end of utf8. An odd last byte or a
  // first half of a surrogate pair at the end is kept for the next call; at the file's end
  // (last) it becomes U+FFFD, as does every half pair that stands alone. False when the text holds
  // a NUL character, which no XML document does; nothing more is turned then.
  bool Append(const unsigned char* bytes, std::size_t count, bool last, std::string* utf8);

 private:
  unsigned char odd_ = 0;
  bool hasOdd_ = false;
  unsigned high_ = 0;  // a first half of a pair waiting for its second, or 0
};

}  // namespace noctara

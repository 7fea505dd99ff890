// A UTF-16 export turned into UTF-8 piece by piece: the same text whatever the pieces' sizes, a
// NUL refused, a half character at the end marked as lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/windows/Utf16Export.h"

namespace noctara {
namespace {

std::vector<unsigned char> Units(const std::u16string& text) {
  std::vector<unsigned char> bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  return bytes;
}

// The bytes handed over in pieces of the given size, the last piece marked as the end.
std::string Converted(const std::vector<unsigned char>& bytes, std::size_t piece, bool* accepted) {
  Utf16Export converter;
  std::string utf8;
  *accepted = true;
  for (std::size_t at = 0; at <= bytes.size() && *accepted; at += piece) {
    const std::size_t count = std::min(piece, bytes.size() - at);
    *accepted = converter.Append(bytes.data() + at, count, at + piece > bytes.size(), &utf8);
  }
  return utf8;
}

TEST(Utf16Export, GivesTheSameUtf8WhateverThePiecesAndRefusesANul) {
  const struct {
    std::vector<unsigned char> bytes;
    std::string utf8;
    bool accepted;
  } cases[] = {
      {Units(u"<Eventos/>"), "<Eventos/>", true},
      {Units(u"Versión: Clásico €"), "Versión: Clásico €", true},
      {Units(u"aula \U0001F600 fin"), "aula \U0001F600 fin", true},
      // Halves of pairs alone, and a last byte without its partner, become the replacement mark.
      {Units(u"a" u"\xD83D" u"b"), "a\uFFFDb", true},
      {Units(u"a" u"\xDE00" u"b"), "a\uFFFDb", true},
      {Units(u"fin\xD83D"), "fin\uFFFD", true},
      {{'a', 0, 'b'}, "a\uFFFD", true},
      {Units(std::u16string(u"antes") + u'\0' + u"después"), "antes", false},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {1, 2, 3, 5, 4096}) {
      bool accepted = false;
      const std::string utf8 = Converted(c.bytes, piece, &accepted);
      EXPECT_EQ(accepted, c.accepted) << c.utf8 << " in pieces of " << piece;
      if (c.accepted) {
        EXPECT_EQ(utf8, c.utf8) << "in pieces of " << piece;
      }
    }
  }
}

}  // namespace
}  // namespace noctara

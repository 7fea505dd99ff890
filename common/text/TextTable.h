#pragma once
// Texts users see, kept as tables of entries that hold an id with its Spanish and Valencian side
// by side. A table lists its ids in the order of their enum, from 0 with no gap, which the
// owner checks at compile time with TextTableInOrder: a row moved or left out does not build.
#include <array>
#include <cstddef>

#include "common/text/Language.h"

namespace noctara {

template <typename Id>
struct TextEntry {
  Id id;
  const char* spanish;
  const char* valencian;
};

template <typename Id, std::size_t N>
constexpr bool TextTableInOrder(const TextEntry<Id> (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(table[i].id) != i) return false;
  }
  return N == static_cast<std::size_t>(Id::Count);
}

template <typename Id, std::size_t N>
constexpr const char* TextIn(const TextEntry<Id> (&table)[N], Id id, Language language) {
  const TextEntry<Id>& entry = table[static_cast<std::size_t>(id)];
  return language == Language::Spanish ? entry.spanish : entry.valencian;
}

// A text joined from its parts at compile time, so that a setting (a name) kept in one place can
// stand inside the sentences of a table: JoinTexts("de la ", kName, ".").data().
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> JoinTexts(const char (&... parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
  std::size_t at = 0;
  const auto append = [&joined, &at](const char* part, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) joined[at++] = part[i];
  };
  (append(parts, N), ...);
  return joined;
}

}  // namespace noctara

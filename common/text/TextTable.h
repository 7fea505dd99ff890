#pragma once
// Texts users see, kept as tables of entries that hold an id with its Spanish and, in a program
// that speaks both languages, its Valencian side by side: {Id::Name, "spanish", "valencian"}, or
// {Id::Name, "spanish"} in a table of a program that speaks Spanish only. A table lists its ids in
// the order of their enum, from 0 with no gap, and speaks one language or two throughout, which the
// owner checks at compile time with TextTableComplete: a row moved, left out or left without its
// Valencian does not build.
#include <array>
#include <cstddef>

#include "common/text/Language.h"

namespace noctara {

template <typename Id>
struct TextEntry {
  Id id;
  const char* spanish;
  const char* valencian = nullptr;  // none in a Spanish-only table
};

template <typename Id, std::size_t N>
constexpr bool TextTableComplete(const TextEntry<Id> (&table)[N]) {
  const bool bilingual = table[0].valencian != nullptr;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(table[i].id) != i || table[i].spanish == nullptr) return false;
    if ((table[i].valencian != nullptr) != bilingual) return false;
  }
  return N == static_cast<std::size_t>(Id::Count);
}

// A Spanish-only table answers in Spanish whatever the language asked.
template <typename Id, std::size_t N>
constexpr const char* TextIn(const TextEntry<Id> (&table)[N], Id id, Language language = Language::Spanish) {
  const TextEntry<Id>& entry = table[static_cast<std::size_t>(id)];
  return language == Language::Valencian && entry.valencian != nullptr ? entry.valencian : entry.spanish;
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

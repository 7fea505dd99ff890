#pragma once
// Texts users see, kept as tables of entries that hold an id with its Spanish and Valencian side
// by side. A table lists its ids in the order of their enum, from 0 with no gap, which the
// owner checks at compile time with TextTableInOrder: a row moved or left out does not build.
#include <cstddef>

#include "common/Language.h"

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

}  // namespace noctara

#pragma once
// The generator behind the tables of damaged inputs: the same seed gives the same cases on every
// run, so a case that fails once fails again. The test command runs each table's own count; the
// variable NOCTARA_DAMAGE_CASES runs that many generated cases instead, for a longer run by hand.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace noctara::samples {

inline std::size_t GeneratedCases(std::size_t inTheTestCommand) {
  const char* asked = std::getenv("NOCTARA_DAMAGE_CASES");
  if (asked == nullptr || *asked == '\0') return inTheTestCommand;
  return static_cast<std::size_t>(std::strtoull(asked, nullptr, 10));
}

// table: a number of the table's own, so that two tables draw different cases.
class FixedSeed {
 public:
  explicit FixedSeed(std::uint32_t table) : engine_(20261216u + table) {}

  // A number below count (count > 0); mt19937's output is fixed by the standard, the remainder
  // keeps it so (a distribution's algorithm is the library's own).
  std::size_t Below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
  bool OneIn(std::size_t count) { return Below(count) == 0; }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace noctara::samples

#pragma once
// Profiles and stored records for the profile tests, spelled out field by field so that the
// code's own field table is never what a test trusts.
#include <cstdint>
#include <string>
#include <vector>

#include "common/profile/PowerProfile.h"
#include "tests/fake/FakeRegistry.h"

namespace noctara::samples {

// Every field different, so a value taken from or put under the wrong name shows.
inline PowerProfile Distinct(std::int32_t base) {
  PowerProfile p;
  p.Monitor_AC = base + 1;
  p.Monitor_DC = base + 2;
  p.Disco_AC = base + 3;
  p.Disco_DC = base + 4;
  p.Susp_AC = base + 5;
  p.Susp_DC = base + 6;
  p.Hib_AC = base + 7;
  p.Hib_DC = -(base + 8);
  return p;
}

// Every field different and each a timeout the programs apply (0 to a day), as a sound record
// holds them.
inline PowerProfile DistinctTimeouts(std::int32_t base) {
  PowerProfile p = Distinct(base);
  p.Hib_DC = base + 8;
  return p;
}

// The fields in the record's own order, for comparing whole profiles.
inline std::vector<std::int32_t> Fields(const PowerProfile& p) {
  return {p.Disco_AC, p.Disco_DC, p.Monitor_AC, p.Monitor_DC, p.Hib_AC, p.Hib_DC, p.Susp_AC, p.Susp_DC};
}

// The values in external order, as the script's command line carries them.
inline std::string ExternalText(const PowerProfile& p) {
  std::string text;
  for (std::int32_t value : {p.Monitor_AC, p.Monitor_DC, p.Disco_AC, p.Disco_DC, p.Susp_AC, p.Susp_DC, p.Hib_AC,
                             p.Hib_DC}) {
    text += (text.empty() ? "" : " ") + std::to_string(value);
  }
  return text;
}

inline void Store(fake::FakeRegistry& registry, const std::string& key, const PowerProfile& p) {
  registry.SetDword(key, "Disco_AC", p.Disco_AC);
  registry.SetDword(key, "Disco_DC", p.Disco_DC);
  registry.SetDword(key, "Monitor_AC", p.Monitor_AC);
  registry.SetDword(key, "Monitor_DC", p.Monitor_DC);
  registry.SetDword(key, "Hib_AC", p.Hib_AC);
  registry.SetDword(key, "Hib_DC", p.Hib_DC);
  registry.SetDword(key, "Susp_AC", p.Susp_AC);
  registry.SetDword(key, "Susp_DC", p.Susp_DC);
}

// The record as stored; a value that is missing or not a REG_DWORD shows as 0.
inline PowerProfile Stored(const fake::FakeRegistry& registry, const std::string& key) {
  auto get = [&](const char* name) { return registry.GetDword(key, name).value_or(0); };
  PowerProfile p;
  p.Disco_AC = get("Disco_AC");
  p.Disco_DC = get("Disco_DC");
  p.Monitor_AC = get("Monitor_AC");
  p.Monitor_DC = get("Monitor_DC");
  p.Hib_AC = get("Hib_AC");
  p.Hib_DC = get("Hib_DC");
  p.Susp_AC = get("Susp_AC");
  p.Susp_DC = get("Susp_DC");
  return p;
}

}  // namespace noctara::samples

#pragma once
// The report's two pictures as inline SVG: drawn from numbers alone, no script, nothing fetched.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace noctara::informe {

// Bars of kWh, one per week from the first to the last week given (weeks without a saving at 0).
std::string WeeklyChart(const std::map<std::int64_t, double>& kwhByWeek);
// Horizontal bars, the largest first: (label, hours).
std::string RankingChart(std::vector<std::pair<std::string, double>> hoursByPc);
// Text made safe inside HTML or SVG.
std::string Escaped(const std::string& text);

}  // namespace noctara::informe

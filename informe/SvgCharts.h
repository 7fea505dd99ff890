#pragma once
// The report's pictures as inline SVG: drawn from numbers alone, no script, nothing fetched, each
// narrower than a 1000-pixel window.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace noctara::informe {

// Bars of kWh, one per week from the first to the last week given (weeks without a saving at 0),
// against an axis of two or three values with the unit; a school year of weeks fits the width, and
// the dates carry their year where the weeks span two.
std::string WeeklyChart(const std::map<std::int64_t, double>& kwhByWeek);
// Horizontal bars, the largest first: (label, value), each value written with the unit after it.
std::string RankingChart(std::vector<std::pair<std::string, double>> valueByLabel, const std::string& unit);
// Text made safe inside HTML or SVG.
std::string Escaped(const std::string& text);

}  // namespace noctara::informe

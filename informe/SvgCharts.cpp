#include "informe/SvgCharts.h"

#include <algorithm>
#include <cmath>

#include "informe/EventTimes.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

constexpr const char* kBarColour = "#2e7d32";

std::string Number(double value) { return std::to_string(static_cast<long long>(std::lround(value))); }

}  // namespace

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string WeeklyChart(const std::map<std::int64_t, double>& kwhByWeek) {
  constexpr double kHeight = 160, kBar = 18, kGap = 6, kLeft = 80, kTop = 20, kBottom = 60;
  std::vector<std::pair<std::int64_t, double>> weeks;
  if (!kwhByWeek.empty()) {
    for (std::int64_t week = kwhByWeek.begin()->first; week <= kwhByWeek.rbegin()->first; week += 7 * kDaySeconds) {
      const auto found = kwhByWeek.find(week);
      weeks.emplace_back(week, found == kwhByWeek.end() ? 0.0 : found->second);
    }
  }
  double most = 0;
  for (const auto& week : weeks) most = std::max(most, week.second);
  const double width = kLeft + weeks.size() * (kBar + kGap) + 20;
  std::string svg = "<svg width=\"" + Number(std::max(width, 300.0)) + "\" height=\"" +
                    Number(kTop + kHeight + kBottom) + "\" role=\"img\">\n";
  svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(kTop + kHeight) + "\" x2=\"" + Number(width - 10) +
         "\" y2=\"" + Number(kTop + kHeight) + "\" stroke=\"#555\"/>\n";
  svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(kTop + 10) + "\" font-size=\"11\" text-anchor=\"end\">" +
         Decimal(most, 1) + " kWh</text>\n";
  double x = kLeft + kGap;
  for (const auto& [week, kwh] : weeks) {
    const double height = most > 0 ? kwh / most * kHeight : 0;
    svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(kTop + kHeight - height) + "\" width=\"" + Number(kBar) +
           "\" height=\"" + Number(height) + "\" fill=\"" + kBarColour + "\"><title>" + DateText(week) + ": " +
           Decimal(kwh, 2) + " kWh</title></rect>\n";
    svg += "<text transform=\"translate(" + Number(x + kBar / 2 + 4) + "," + Number(kTop + kHeight + 6) +
           ") rotate(-60)\" font-size=\"10\" text-anchor=\"end\">" + DateText(week).substr(5) + "</text>\n";
    x += kBar + kGap;
  }
  return svg + "</svg>\n";
}

std::string RankingChart(std::vector<std::pair<std::string, double>> hoursByPc) {
  constexpr double kRow = 18, kLabel = 160, kLength = 420, kTop = 6;
  std::stable_sort(hoursByPc.begin(), hoursByPc.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  const double most = hoursByPc.empty() ? 0 : hoursByPc.front().second;
  std::string svg = "<svg width=\"" + Number(kLabel + kLength + 90) + "\" height=\"" +
                    Number(kTop * 2 + hoursByPc.size() * kRow) + "\" role=\"img\">\n";
  double y = kTop;
  for (const auto& [name, hours] : hoursByPc) {
    const double length = most > 0 ? hours / most * kLength : 0;
    svg += "<text x=\"" + Number(kLabel - 6) + "\" y=\"" + Number(y + kRow - 5) +
           "\" font-size=\"12\" text-anchor=\"end\">" + Escaped(name) + "</text>\n";
    svg += "<rect x=\"" + Number(kLabel) + "\" y=\"" + Number(y + 2) + "\" width=\"" + Number(length) + "\" height=\"" +
           Number(kRow - 4) + "\" fill=\"" + kBarColour + "\"/>\n";
    svg += "<text x=\"" + Number(kLabel + length + 6) + "\" y=\"" + Number(y + kRow - 5) + "\" font-size=\"12\">" +
           Decimal(hours, 2) + " h</text>\n";
    y += kRow;
  }
  return svg + "</svg>\n";
}

}  // namespace noctara::informe

#include "informe/SvgCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "informe/EventTimes.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

constexpr const char* kBarColour = "#2e7d32";

std::string Number(double value) { return std::to_string(static_cast<long long>(std::lround(value))); }

// A place in the picture to a tenth of a pixel, so that narrow bars keep their spacing.
std::string Coordinate(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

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

namespace {

// The step of the axis: 1, 2, 2.5 or 5 times a power of ten, the smallest whose two steps reach the
// most, so that the bars fill the picture and the axis reads 0, step and two steps.
double AxisStep(double most) {
  if (most <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(most / 2)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (factor * power * 2 >= most) return factor * power;
  }
  return 10 * power;
}

// The places after the comma that write the axis' values exactly (2,5 kWh, 0,25 kWh).
int PlacesFor(double step) {
  int places = 0;
  for (double scaled = step; places < 3 && std::fabs(scaled - std::round(scaled)) > 1e-9; scaled *= 10) ++places;
  return places;
}

// The characters the label column holds at its size, capitals included; a longer label (a room named
// at length) is cut with an ellipsis rather than run off the picture's left edge, and kept whole in
// its tooltip (and in the tables).
constexpr std::size_t kLabelCharacters = 20;

std::string FittedLabel(const std::string& label) {
  std::size_t characters = 0;
  std::size_t cut = 0;  // where the last character kept before the ellipsis ends
  for (std::size_t at = 0; at < label.size(); ++at) {
    if ((static_cast<unsigned char>(label[at]) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    if (++characters == kLabelCharacters) cut = at;
    if (characters > kLabelCharacters) {
      const std::size_t kept = label.find_last_not_of(' ', cut - 1);
      return label.substr(0, kept == std::string::npos ? 0 : kept + 1) + "…";
    }
  }
  return label;
}

}  // namespace

std::string WeeklyChart(const std::map<std::int64_t, double>& kwhByWeek) {
  constexpr double kHeight = 160, kLeft = 80, kTop = 20, kBottom = 70, kRight = 20, kWidest = 940;
  constexpr double kWidestStep = 24, kLabelSpacing = 14;
  std::vector<std::pair<std::int64_t, double>> weeks;
  if (!kwhByWeek.empty()) {
    for (std::int64_t week = kwhByWeek.begin()->first; week <= kwhByWeek.rbegin()->first; week += 7 * kDaySeconds) {
      const auto found = kwhByWeek.find(week);
      weeks.emplace_back(week, found == kwhByWeek.end() ? 0.0 : found->second);
    }
  }
  double most = 0;
  for (const auto& week : weeks) most = std::max(most, week.second);
  // A year of weeks narrows the bars rather than widening the picture past the page.
  const double step = weeks.empty()
                          ? kWidestStep
                          : std::min(kWidestStep, (kWidest - kLeft - kRight) / static_cast<double>(weeks.size()));
  const double bar = step * 0.75;
  const double width = std::max(300.0, kLeft + weeks.size() * step + kRight);
  const double axisStep = AxisStep(most);
  const double top = axisStep * 2;
  const int places = PlacesFor(axisStep);
  std::string svg =
      "<svg width=\"" + Number(width) + "\" height=\"" + Number(kTop + kHeight + kBottom) + "\" role=\"img\">\n";
  for (int tick = 0; tick <= 2; ++tick) {
    const double y = kTop + kHeight - tick * kHeight / 2;
    svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(y) + "\" x2=\"" + Number(width - 10) + "\" y2=\"" +
           Number(y) + "\" stroke=\"" + (tick == 0 ? "#555" : "#ddd") + "\"/>\n";
    svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(y + 4) + "\" font-size=\"11\" text-anchor=\"end\">" +
           (tick == 0 ? std::string("0") : Decimal(tick * axisStep, places)) + " kWh</text>\n";
  }
  // Labels far enough apart to be read; the year on the first, and on the first of a new year
  // when the weeks span two.
  const int every = static_cast<int>(std::ceil(kLabelSpacing / step));
  const bool twoYears =
      !weeks.empty() && DateText(weeks.front().first).substr(0, 4) != DateText(weeks.back().first).substr(0, 4);
  std::string labelledYear;
  double x = kLeft + (step - bar) / 2;
  for (std::size_t n = 0; n < weeks.size(); ++n) {
    const auto& [week, kwh] = weeks[n];
    const double height = kwh / top * kHeight;
    svg += "<rect x=\"" + Coordinate(x) + "\" y=\"" + Number(kTop + kHeight - height) + "\" width=\"" +
           Coordinate(bar) + "\" height=\"" + Number(height) + "\" fill=\"" + kBarColour + "\"><title>" +
           DateText(week) + ": " + Decimal(kwh, 2) + " kWh</title></rect>\n";
    if (n % every == 0) {
      const std::string date = DateText(week);
      const bool withYear = twoYears && date.substr(0, 4) != labelledYear;
      if (withYear) labelledYear = date.substr(0, 4);
      svg += "<text transform=\"translate(" + Number(x + bar / 2 + 4) + "," + Number(kTop + kHeight + 6) +
             ") rotate(-60)\" font-size=\"10\" text-anchor=\"end\">" + (withYear ? date : date.substr(5)) + "</text>\n";
    }
    x += step;
  }
  return svg + "</svg>\n";
}

std::string RankingChart(std::vector<std::pair<std::string, double>> valueByLabel, const std::string& unit) {
  constexpr double kRow = 18, kLabel = 160, kLength = 420, kTop = 6;
  std::stable_sort(valueByLabel.begin(), valueByLabel.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  const double most = valueByLabel.empty() ? 0 : valueByLabel.front().second;
  std::string svg = "<svg width=\"" + Number(kLabel + kLength + 110) + "\" height=\"" +
                    Number(kTop * 2 + valueByLabel.size() * kRow) + "\" role=\"img\">\n";
  double y = kTop;
  for (const auto& [name, hours] : valueByLabel) {
    const double length = most > 0 ? hours / most * kLength : 0;
    svg += "<text x=\"" + Number(kLabel - 6) + "\" y=\"" + Number(y + kRow - 5) +
           "\" font-size=\"12\" text-anchor=\"end\"><title>" + Escaped(name) + "</title>" + Escaped(FittedLabel(name)) +
           "</text>\n";
    svg += "<rect x=\"" + Number(kLabel) + "\" y=\"" + Number(y + 2) + "\" width=\"" + Number(length) + "\" height=\"" +
           Number(kRow - 4) + "\" fill=\"" + kBarColour + "\"/>\n";
    svg += "<text x=\"" + Number(kLabel + length + 6) + "\" y=\"" + Number(y + kRow - 5) + "\" font-size=\"12\">" +
           Decimal(hours, 2) + " " + Escaped(unit) + "</text>\n";
    y += kRow;
  }
  return svg + "</svg>\n";
}

}  // namespace noctara::informe

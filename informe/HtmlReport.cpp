#include "informe/HtmlReport.h"

#include "informe/EventTimes.h"
#include "informe/InformeTexts.h"
#include "informe/SpanishNumbers.h"
#include "informe/SvgCharts.h"

namespace noctara::informe {
namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222}h1{font-size:22px}h2{font-size:17px;margin-top:28px}"
    "table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:3px "
    "8px}td.n{text-align:right;white-space:nowrap}"
    "th{background:#e8f0e8}tr.total td{font-weight:bold}p.note{color:#555;font-size:13px}";

std::string Row(const std::string& label, const std::string& value) {
  return "<tr><th style=\"text-align:left\">" + Escaped(label) + "</th><td class=\"n\">" + value + "</td></tr>\n";
}

std::string PcList(const std::vector<const PcTally*>& pcs, const char* none) {
  if (pcs.empty()) return "<p>" + Escaped(none) + "</p>\n";
  std::string list = "<ul>\n";
  for (const PcTally* pc : pcs) list += "<li>" + Escaped(pc->name) + " (" + DateTimeText(pc->lastEvent) + ")</li>\n";
  return list + "</ul>\n";
}

}  // namespace

std::string HtmlReport(const ReportContent& content, const FleetTally& tally, const ReportOptions& options) {
  const Language l = options.language;
  const auto text = [l](InformeText id) { return std::string(TextOf(id, l)); };
  const Totals& t = content.totals;
  std::string html = "<!DOCTYPE html>\n<html lang=\"" + std::string(l == Language::Spanish ? "es" : "ca-ES-valencia") +
                     "\">\n<head><meta charset=\"utf-8\"><title>" + Escaped(text(InformeText::Title)) +
                     "</title><style>" + kStyle + "</style></head>\n<body>\n<h1>" + Escaped(text(InformeText::Title)) +
                     "</h1>\n<p>" + Escaped(text(InformeText::PeriodLabel));
  if (options.from || options.to) {
    html += Escaped(options.from.value_or("…") + text(InformeText::PeriodTo) + options.to.value_or("…"));
  } else {
    html += Escaped(text(InformeText::PeriodAll));
  }
  html += "</p>\n<h2>" + Escaped(text(InformeText::TotalsHeading)) + "</h2>\n<table>\n";
  html += Row(text(InformeText::PcsSeen), std::to_string(t.pcs));
  html += Row(text(InformeText::ShutdownOrders), std::to_string(t.orders));
  html += Row(text(InformeText::HoursOff), Decimal(t.hoursOff, 2));
  html += Row(text(InformeText::KwhSaved), Decimal(t.kwh, 2));
  if (options.price) {
    html += Row(text(InformeText::MoneySaved) + text(InformeText::PriceUsed) + Decimal(*options.price, 2) + ")",
                Decimal(t.kwh * *options.price, 2));
  }
  html += Row(text(InformeText::TrialOrders), std::to_string(t.trialOrders));
  html += Row(text(InformeText::TrialKwh), Decimal(t.trialKwh, 2));
  const Skipped& skipped = tally.SkippedEvents();
  html += "</table>\n<p class=\"note\">" + Escaped(text(InformeText::SkippedHeading)) + ": " +
          std::to_string(skipped.otherSources) + " " + Escaped(text(InformeText::SkippedOtherSources)) + ", " +
          std::to_string(skipped.notOurs) + " " + Escaped(text(InformeText::SkippedNotOurs)) + ", " +
          std::to_string(skipped.duplicates) + " " + Escaped(text(InformeText::SkippedDuplicates)) + ".</p>\n";

  html += "<h2>" + Escaped(text(InformeText::WeeklyHeading)) + "</h2>\n" + WeeklyChart(tally.KwhByWeek());
  std::vector<std::pair<std::string, double>> ranking;
  for (const PcTally* pc : content.pcs) ranking.emplace_back(pc->name, pc->hoursOff);
  html += "<h2>" + Escaped(text(InformeText::RankingHeading)) + "</h2>\n" + RankingChart(ranking);
  html += "<h2>" + Escaped(text(InformeText::NeverOffHeading)) + "</h2>\n" +
          PcList(content.neverOff, TextOf(InformeText::NeverOffNone, l));
  html += "<h2>" + Escaped(text(InformeText::SilentHeading)) + "</h2>\n" +
          PcList(content.silent, TextOf(InformeText::SilentNone, l));

  html += "<h2>" + Escaped(text(InformeText::PcsHeading)) + "</h2>\n<table>\n<tr>";
  for (const InformeText column :
       {InformeText::ColumnPc, InformeText::ColumnLastEvent, InformeText::ColumnOrders, InformeText::ColumnHoursOff,
        InformeText::ColumnKwh, InformeText::ColumnWatts, InformeText::ColumnTrialOrders, InformeText::ColumnTrialKwh,
        InformeText::ColumnWarnings, InformeText::ColumnErrors, InformeText::ColumnImplausible}) {
    html += "<th>" + Escaped(text(column)) + "</th>";
  }
  html += "</tr>\n";
  const auto cell = [](const std::string& value) { return "<td class=\"n\">" + value + "</td>"; };
  for (const PcTally* pc : content.pcs) {
    html += "<tr><td>" + Escaped(pc->name) + "</td>" + cell(DateTimeText(pc->lastEvent)) +
            cell(std::to_string(pc->orders)) + cell(Decimal(pc->hoursOff, 2)) + cell(Decimal(pc->kwh, 2)) +
            cell(pc->watts > 0 ? std::to_string(pc->watts) : "") + cell(std::to_string(pc->trialOrders)) +
            cell(Decimal(pc->trialKwh, 2)) + cell(std::to_string(pc->warnings)) + cell(std::to_string(pc->errors)) +
            cell(std::to_string(pc->implausible)) + "</tr>\n";
  }
  html += "<tr class=\"total\"><td>" + Escaped(text(InformeText::TotalRow)) + "</td><td></td>" +
          cell(std::to_string(t.orders)) + cell(Decimal(t.hoursOff, 2)) + cell(Decimal(t.kwh, 2)) + "<td></td>" +
          cell(std::to_string(t.trialOrders)) + cell(Decimal(t.trialKwh, 2)) + cell(std::to_string(t.warnings)) +
          cell(std::to_string(t.errors)) + cell(std::to_string(t.implausible)) + "</tr>\n</table>\n";
  html += "<p class=\"note\">" + Escaped(text(InformeText::TimesInUtc)) + " " +
          Escaped(text(InformeText::TrialEstimate)) + " " + Escaped(text(InformeText::ImplausibleNote)) +
          "</p>\n</body>\n</html>\n";
  return html;
}

}  // namespace noctara::informe

/*
 * Builds the whole report page as one HTML string. ReportContent supplies the figures, the
 * FleetTally supplies the skipped-event counts and the weekly kWh, and ReportOptions chooses the
 * language, the period text, the price and the CO2 factor. The page runs top to bottom: totals and
 * skipped events, the weekly chart, the rooms table and chart, the PC ranking, why PCs stayed on,
 * the never-off and silent lists, the per-PC table with its total row, and closing notes. Small
 * helpers build rows and cells; labels pass through Escaped while numeric values go in as they
 * are. Money and CO2 appear only when price or co2 is set.
 */
#include "informe/HtmlReport.h"

#include <initializer_list>

#include "informe/EventTimes.h"
#include "informe/InformeTexts.h"
#include "informe/SpanishNumbers.h"
#include "informe/SvgCharts.h"

namespace noctara::informe {
namespace {

// Narrow enough for a 1000-pixel window: headings wrap, numbers do not, the tables' text is small.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:940px}h1{font-size:22px}"
    "h2{font-size:17px;margin-top:28px}table{border-collapse:collapse;font-size:13px}"
    "td,th{border:1px solid #bbb;padding:3px 5px}td.n{text-align:right;white-space:nowrap}"
    "th{background:#e8f0e8;font-weight:normal}tr.total td{font-weight:bold}p.note{color:#555;font-size:13px}"
    "table.pcs{font-size:12px}table.pcs th{font-size:11px}";

// A two-cell totals row. The label is escaped but the value is inserted as is, so callers hand it
// only numbers made by std::to_string or Decimal.
std::string Row(const std::string& label, const std::string& value) {
  return "<tr><th style=\"text-align:left\">" + Escaped(label) + "</th><td class=\"n\">" + value + "</td></tr>\n";
}

// Lists each PC by name with the date and time of its last event. An empty vector gives one
// paragraph holding the none text instead of an empty list.
std::string PcList(const std::vector<const PcTally*>& pcs, const char* none) {
  if (pcs.empty()) return "<p>" + Escaped(none) + "</p>\n";
  std::string list = "<ul>\n";
  for (const PcTally* pc : pcs) list += "<li>" + Escaped(pc->name) + " (" + DateTimeText(pc->lastEvent) + ")</li>\n";
  return list + "</ul>\n";
}

// A right-aligned cell that does not wrap; like Row, it does not escape its value.
std::string Cell(const std::string& value) { return "<td class=\"n\">" + value + "</td>"; }

// One header cell per text id, in the order given, each looked up in language l and escaped.
std::string HeaderRow(std::initializer_list<InformeText> columns, Language l) {
  std::string row = "<tr>";
  for (const InformeText column : columns) row += "<th>" + Escaped(TextOf(column, l)) + "</th>";
  return row + "</tr>\n";
}

}  // namespace

std::string HtmlReport(const ReportContent& content, const FleetTally& tally, const ReportOptions& options) {
  const Language l = options.language;
  using T = InformeText;
  // Copies the table's C string into a std::string so that + can join it.
  const auto text = [l](InformeText id) { return std::string(TextOf(id, l)); };
  // An empty room name shows as the NoRoom text, for example "sin sala" in Spanish.
  const auto roomName = [&](const std::string& room) { return Escaped(room.empty() ? text(T::NoRoom) : room); };
  // money and carbon dereference price and co2 without checking, so every call sits behind an
  // options.price or options.co2 test. Both multiply SavedKwh(), not the kWh figure alone.
  const auto money = [&](const Totals& t) { return Decimal(t.SavedKwh() * *options.price, 2); };
  const auto carbon = [&](const Totals& t) { return Decimal(t.SavedKwh() * *options.co2, 2); };
  const Totals& t = content.totals;
  // The lang attribute is "es" for Spanish and "ca-ES-valencia" for any other language.
  std::string html = "<!DOCTYPE html>\n<html lang=\"" + std::string(l == Language::Spanish ? "es" : "ca-ES-valencia") +
                     "\">\n<head><meta charset=\"utf-8\"><title>" + Escaped(text(T::Title)) + "</title><style>" +
                     kStyle + "</style></head>\n<body>\n<h1>" + Escaped(text(T::Title)) + "</h1>\n<p>" +
                     Escaped(text(T::PeriodLabel));
  // With either bound given, the missing side shows as "…": only /desde= gives "<desde> a …".
  // options.to holds /hasta= as typed, the last day counted, not the end one day later that the
  // tally uses.
  if (options.from || options.to) {
    html += Escaped(options.from.value_or("…") + text(T::PeriodTo) + options.to.value_or("…"));
  } else {
    html += Escaped(text(T::PeriodAll));
  }
  html += "</p>\n<h2>" + Escaped(text(T::TotalsHeading)) + "</h2>\n<table>\n";
  html += Row(text(T::PcsSeen), std::to_string(t.pcs));
  html += Row(text(T::ShutdownOrders), std::to_string(t.orders));
  html += Row(text(T::HoursOff), Decimal(t.hoursOff, 2));
  html += Row(text(T::KwhSaved), Decimal(t.kwh, 2));
  html += Row(text(T::Hibernations), std::to_string(t.hibernations));
  html += Row(text(T::HibernatedHours), Decimal(t.hibernatedHours, 2));
  html += Row(text(T::HibernatedKwh), Decimal(t.hibernatedKwh, 2));
  if (options.price) {
    // The label names the currency and restates, to two decimals, the price that money()
    // multiplies by.
    html += Row(text(T::MoneySaved) + text(T::CurrencyIn) + options.currency + text(T::PriceUsed) +
                    Decimal(*options.price, 2) + " " + options.currency + ")",
                money(t));
  }
  if (options.co2) {
    // The CO2 factor is restated to three decimals, one more than the price gets.
    html += Row(text(T::Co2Saved) + text(T::Co2Used) + Decimal(*options.co2, 3) + text(T::Co2PerKwh), carbon(t));
  }
  html += Row(text(T::TrialOrders), std::to_string(t.trialOrders));
  html += Row(text(T::TrialKwh), Decimal(t.trialKwh, 2));
  // The skipped counts come from the tally, not from the content.
  const Skipped& skipped = tally.SkippedEvents();
  html += "</table>\n<p class=\"note\">" + Escaped(text(T::SkippedHeading)) + ": " +
          std::to_string(skipped.otherSources) + " " + Escaped(text(T::SkippedOtherSources)) + ", " +
          std::to_string(skipped.notOurs) + " " + Escaped(text(T::SkippedNotOurs)) + ", " +
          std::to_string(skipped.duplicates) + " " + Escaped(text(T::SkippedDuplicates)) + ".</p>\n";

  html += "<h2>" + Escaped(text(T::WeeklyHeading)) + "</h2>\n" + WeeklyChart(tally.KwhByWeek());

  // The rooms: a table and a picture of what each saved.
  html += "<h2>" + Escaped(text(T::RoomsHeading)) + "</h2>\n<table>\n";
  std::string roomHeader = "<tr>";
  for (const T column : {T::ColumnRoom, T::ColumnPcs, T::ColumnHoursOff, T::ColumnKwh, T::ColumnHibernatedHours,
                         T::ColumnHibernatedKwh}) {
    roomHeader += "<th>" + Escaped(text(column)) + "</th>";
  }
  // The optional money and CO2 headers are added under the same tests as the optional cells in
  // each room row, so every row has as many cells as the header has columns.
  if (options.price) roomHeader += "<th>" + Escaped(text(T::ColumnMoney) + " (" + options.currency + ")") + "</th>";
  if (options.co2) roomHeader += "<th>" + Escaped(text(T::ColumnCo2)) + "</th>";
  html += roomHeader + "<th>" + Escaped(text(T::ColumnNeverOff)) + "</th></tr>\n";
  // Chart input, filled in the table's row order, with the same NoRoom label for empty names but
  // unescaped.
  std::vector<std::pair<std::string, double>> kwhByRoom;
  for (const RoomTotals& room : content.rooms) {
    const Totals& r = room.totals;
    html += "<tr><td>" + roomName(room.name) + "</td>" + Cell(std::to_string(r.pcs)) + Cell(Decimal(r.hoursOff, 2)) +
            Cell(Decimal(r.kwh, 2)) + Cell(Decimal(r.hibernatedHours, 2)) + Cell(Decimal(r.hibernatedKwh, 2)) +
            (options.price ? Cell(money(r)) : "") + (options.co2 ? Cell(carbon(r)) : "") +
            Cell(std::to_string(r.neverOff)) + "</tr>\n";
    kwhByRoom.emplace_back(room.name.empty() ? text(T::NoRoom) : room.name, r.SavedKwh());
  }
  html += "</table>\n<h2>" + Escaped(text(T::RoomsChartHeading)) + "</h2>\n" + RankingChart(kwhByRoom, "kWh");

  // Each PC's hours off, in content.pcs order, charted with the unit "h".
  std::vector<std::pair<std::string, double>> ranking;
  for (const PcLine& line : content.pcs) ranking.emplace_back(line.pc->name, line.pc->hoursOff);
  html += "<h2>" + Escaped(text(T::RankingHeading)) + "</h2>\n" + RankingChart(ranking, "h");

  // Why PCs stayed on, the longest first, so that a program that never ends stands out.
  html += "<h2>" + Escaped(text(T::HeldOnHeading)) + "</h2>\n";
  // With no held-on entries, the section shows only the HeldOnNone sentence, not an empty table.
  if (content.heldOn.empty()) {
    html += "<p>" + Escaped(text(T::HeldOnNone)) + "</p>\n";
  } else {
    html += "<table>\n" + HeaderRow({T::ColumnPc, T::ColumnRoom, T::ColumnReason, T::ColumnHoursOn}, l);
    for (const HeldOn& held : content.heldOn) {
      std::string room;
      // The room is found by scanning every PcLine for the same PcTally pointer. The last match
      // wins, and no match leaves the room empty, which shows as the NoRoom text.
      for (const PcLine& line : content.pcs) {
        if (line.pc == held.pc) room = line.room;
      }
      // The reason is escaped because it is event text; the hours are given to two decimals.
      html += "<tr><td>" + Escaped(held.pc->name) + "</td><td>" + roomName(room) + "</td><td>" + Escaped(held.reason) +
              "</td>" + Cell(Decimal(held.hours, 2)) + "</tr>\n";
    }
    html += "</table>\n";
  }

  // Both lists reuse PcList, so an empty list prints its own none sentence.
  html += "<h2>" + Escaped(text(T::NeverOffHeading)) + "</h2>\n" + PcList(content.neverOff, TextOf(T::NeverOffNone, l));
  html += "<h2>" + Escaped(text(T::SilentHeading)) + "</h2>\n" + PcList(content.silent, TextOf(T::SilentNone, l));

  html += "<h2>" + Escaped(text(T::PcsHeading)) + "</h2>\n<table class=\"pcs\">\n" +
          HeaderRow({T::ColumnPc, T::ColumnRoom, T::ColumnLastEvent, T::ColumnOrders, T::ColumnHoursOff, T::ColumnKwh,
                     T::ColumnHibernations, T::ColumnHibernatedKwh, T::ColumnWatts, T::ColumnTrialOrders,
                     T::ColumnTrialKwh, T::ColumnWarnings, T::ColumnErrors, T::ColumnImplausible},
                    l);
  for (const PcLine& line : content.pcs) {
    const PcTally& pc = *line.pc;
    // The watts cell is left blank when watts is 0 or less.
    html += "<tr><td>" + Escaped(pc.name) + "</td><td>" + roomName(line.room) + "</td>" +
            Cell(DateTimeText(pc.lastEvent)) + Cell(std::to_string(pc.orders)) + Cell(Decimal(pc.hoursOff, 2)) +
            Cell(Decimal(pc.kwh, 2)) + Cell(std::to_string(pc.hibernations)) + Cell(Decimal(pc.hibernatedKwh, 2)) +
            Cell(pc.watts > 0 ? std::to_string(pc.watts) : "") + Cell(std::to_string(pc.trialOrders)) +
            Cell(Decimal(pc.trialKwh, 2)) + Cell(std::to_string(pc.warnings)) + Cell(std::to_string(pc.errors)) +
            Cell(std::to_string(pc.implausible)) + "</tr>\n";
  }
  // The total row keeps the table's 14 columns: blanks under room, last event and watts, and fleet
  // totals under the rest.
  html += "<tr class=\"total\"><td>" + Escaped(text(T::TotalRow)) + "</td><td></td><td></td>" +
          Cell(std::to_string(t.orders)) + Cell(Decimal(t.hoursOff, 2)) + Cell(Decimal(t.kwh, 2)) +
          Cell(std::to_string(t.hibernations)) + Cell(Decimal(t.hibernatedKwh, 2)) + "<td></td>" +
          Cell(std::to_string(t.trialOrders)) + Cell(Decimal(t.trialKwh, 2)) + Cell(std::to_string(t.warnings)) +
          Cell(std::to_string(t.errors)) + Cell(std::to_string(t.implausible)) + "</tr>\n</table>\n";
  // The closing notes are joined into one paragraph: UTC times, how trial mode is estimated, and
  // what counts as implausible.
  html += "<p class=\"note\">" + Escaped(text(T::TimesInUtc)) + " " + Escaped(text(T::TrialEstimate)) + " " +
          Escaped(text(T::ImplausibleNote)) + "</p>\n</body>\n</html>\n";
  return html;
}

}  // namespace noctara::informe

/*
 * Builds the whole spreadsheet as one string. Field quotes text cells, Line joins cells with
 * semicolons and ends them with CRLF, and Header writes the column names in the report's language.
 * CsvReport then appends the PC section with its totals row, the room section and the held-on
 * section, and each Line call must list its cells in the order of the Header before it.
 */
#include "informe/CsvReport.h"

#include <initializer_list>

#include "informe/EventTimes.h"
#include "informe/InformeTexts.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

// A field with a separator, a quote or a line end in it is quoted, its quotes doubled.
std::string Field(const std::string& text) {
  // Text without a separator, quote or line end passes unchanged; otherwise each quote is doubled
  // and the whole text is enclosed in quotes, so a;b comes out quoted.
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Joins cells as they are, so user text must already have passed through Field; numbers need no
// quoting.
std::string Line(std::initializer_list<std::string> fields) {
  std::string line;
  bool first = true;
  for (const std::string& field : fields) {
    line += (first ? "" : ";") + field;
    first = false;
  }
  return line + "\r\n";
}

std::string Header(std::initializer_list<InformeText> columns, Language l) {
  std::string line;
  bool first = true;
  for (const InformeText column : columns) {
    line += (first ? "" : ";") + Field(TextOf(column, l));
    first = false;
  }
  return line + "\r\n";
}

// Money and carbon are counted on all the energy saved, empty without their switch.
std::string Money(const Totals& t, const ReportOptions& options) {
  // price and co2 are optional factors; when set, SavedKwh times the factor is written with two
  // decimals, so 10 kWh at 0.15 gives 1.5 written as two decimals.
  return options.price ? Decimal(t.SavedKwh() * *options.price, 2) : std::string();
}
std::string Carbon(const Totals& t, const ReportOptions& options) {
  return options.co2 ? Decimal(t.SavedKwh() * *options.co2, 2) : std::string();
}

// Copies only the PC's kwh and hibernatedKwh into a Totals, so that a PC line can reuse Money and
// Carbon; every other total stays at its default.
Totals TotalsOf(const PcTally& pc) {
  Totals t;
  t.kwh = pc.kwh;
  t.hibernatedKwh = pc.hibernatedKwh;
  return t;
}

std::string RoomName(const std::string& room, Language l) {
  return room.empty() ? TextOf(InformeText::NoRoom, l) : room;
}

}  // namespace

std::string CsvReport(const ReportContent& content, const ReportOptions& options) {
  const Language l = options.language;
  using T = InformeText;
  // The UTF-8 byte order mark, so that spreadsheets detect the encoding.
  std::string csv = "\xEF\xBB\xBF";
  csv += Header({T::ColumnPc, T::ColumnLastEvent, T::ColumnOrders, T::ColumnHoursOff, T::ColumnKwh, T::ColumnMoney,
                 T::ColumnWatts, T::ColumnTrialOrders, T::ColumnTrialKwh, T::ColumnWarnings, T::ColumnErrors,
                 T::ColumnImplausible, T::ColumnRoom, T::ColumnHibernations, T::ColumnHibernatedHours,
                 T::ColumnHibernatedKwh, T::ColumnCo2},
                l);
  for (const PcLine& line : content.pcs) {
    // line.pc is dereferenced as it is, so every PcLine must point to a tally; watts of 0 (never
    // reported) leave that cell empty.
    const PcTally& pc = *line.pc;
    csv += Line({Field(pc.name), DateTimeText(pc.lastEvent), std::to_string(pc.orders), Decimal(pc.hoursOff, 2),
                 Decimal(pc.kwh, 2), Money(TotalsOf(pc), options), pc.watts > 0 ? std::to_string(pc.watts) : "",
                 std::to_string(pc.trialOrders), Decimal(pc.trialKwh, 2), std::to_string(pc.warnings),
                 std::to_string(pc.errors), std::to_string(pc.implausible), Field(RoomName(line.room, l)),
                 std::to_string(pc.hibernations), Decimal(pc.hibernatedHours, 2), Decimal(pc.hibernatedKwh, 2),
                 Carbon(TotalsOf(pc), options)});
  }
  const Totals& t = content.totals;
  // In the totals row, empty cells for last event, watts and room keep the seventeen columns
  // aligned with the header.
  csv += Line({Field(TextOf(T::TotalRow, l)), "", std::to_string(t.orders), Decimal(t.hoursOff, 2), Decimal(t.kwh, 2),
               Money(t, options), "", std::to_string(t.trialOrders), Decimal(t.trialKwh, 2), std::to_string(t.warnings),
               std::to_string(t.errors), std::to_string(t.implausible), "", std::to_string(t.hibernations),
               Decimal(t.hibernatedHours, 2), Decimal(t.hibernatedKwh, 2), Carbon(t, options)});

  // An empty line, then the room section's own header; its money and carbon columns come after the
  // hibernation ones, unlike in the PC section.
  csv += "\r\n" +
         Header({T::ColumnRoom, T::ColumnPcs, T::ColumnOrders, T::ColumnHoursOff, T::ColumnKwh, T::ColumnHibernations,
                 T::ColumnHibernatedHours, T::ColumnHibernatedKwh, T::ColumnMoney, T::ColumnCo2, T::ColumnNeverOff},
                l);
  for (const RoomTotals& room : content.rooms) {
    const Totals& r = room.totals;
    csv += Line({Field(RoomName(room.name, l)), std::to_string(r.pcs), std::to_string(r.orders), Decimal(r.hoursOff, 2),
                 Decimal(r.kwh, 2), std::to_string(r.hibernations), Decimal(r.hibernatedHours, 2),
                 Decimal(r.hibernatedKwh, 2), Money(r, options), Carbon(r, options), std::to_string(r.neverOff)});
  }

  // Held-on section: one line per reason a PC stayed on, with its hours; held.pc must not be null.
  csv += "\r\n" + Header({T::ColumnPc, T::ColumnReason, T::ColumnHoursOn}, l);
  for (const HeldOn& held : content.heldOn) {
    csv += Line({Field(held.pc->name), Field(held.reason), Decimal(held.hours, 2)});
  }
  return csv;
}

}  // namespace noctara::informe

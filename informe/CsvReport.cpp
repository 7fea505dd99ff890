#include "informe/CsvReport.h"

#include "informe/EventTimes.h"
#include "informe/InformeTexts.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

// A field with a separator, a quote or a line end in it is quoted, its quotes doubled.
std::string Field(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Money(double kwh, const ReportOptions& options) {
  return options.price ? Decimal(kwh * *options.price, 2) : std::string();
}

}  // namespace

std::string CsvReport(const ReportContent& content, const ReportOptions& options) {
  const Language l = options.language;
  std::string csv = "\xEF\xBB\xBF";
  bool first = true;
  for (const InformeText column :
       {InformeText::ColumnPc, InformeText::ColumnLastEvent, InformeText::ColumnOrders, InformeText::ColumnHoursOff,
        InformeText::ColumnKwh, InformeText::ColumnMoney, InformeText::ColumnWatts, InformeText::ColumnTrialOrders,
        InformeText::ColumnTrialKwh, InformeText::ColumnWarnings, InformeText::ColumnErrors,
        InformeText::ColumnImplausible}) {
    csv += (first ? "" : ";") + Field(TextOf(column, l));
    first = false;
  }
  csv += "\r\n";
  for (const PcTally* pc : content.pcs) {
    csv += Field(pc->name) + ";" + DateTimeText(pc->lastEvent) + ";" + std::to_string(pc->orders) + ";" +
           Decimal(pc->hoursOff, 2) + ";" + Decimal(pc->kwh, 2) + ";" + Money(pc->kwh, options) + ";" +
           (pc->watts > 0 ? std::to_string(pc->watts) : std::string()) + ";" + std::to_string(pc->trialOrders) + ";" +
           Decimal(pc->trialKwh, 2) + ";" + std::to_string(pc->warnings) + ";" + std::to_string(pc->errors) + ";" +
           std::to_string(pc->implausible) + "\r\n";
  }
  const Totals& t = content.totals;
  csv += Field(TextOf(InformeText::TotalRow, l)) + ";;" + std::to_string(t.orders) + ";" + Decimal(t.hoursOff, 2) +
         ";" + Decimal(t.kwh, 2) + ";" + Money(t.kwh, options) + ";;" + std::to_string(t.trialOrders) + ";" +
         Decimal(t.trialKwh, 2) + ";" + std::to_string(t.warnings) + ";" + std::to_string(t.errors) + ";" +
         std::to_string(t.implausible) + "\r\n";
  return csv;
}

}  // namespace noctara::informe

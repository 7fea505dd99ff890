#pragma once
// The report as a spreadsheet file: a header, one line per PC and a last line of totals; semicolons
// between fields and decimal commas, as a Spanish spreadsheet reads them, in UTF-8 with its mark.
#include <string>

#include "informe/ReportContent.h"

namespace noctara::informe {

std::string CsvReport(const ReportContent& content, const ReportOptions& options);

}  // namespace noctara::informe

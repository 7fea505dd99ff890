#pragma once
// The report as a spreadsheet file: a header, one line per PC and a line of totals; then a section
// per room and one of the reasons that kept PCs on, each after an empty line with its own header.
// Semicolons between fields and decimal commas, as a Spanish spreadsheet reads them, in UTF-8 with
// its mark. New columns of the PCs' lines go last, so that a spreadsheet made on older reports
// keeps finding its columns.
#include <string>

#include "informe/ReportContent.h"

namespace noctara::informe {

std::string CsvReport(const ReportContent& content, const ReportOptions& options);

}  // namespace noctara::informe

#pragma once
// The report as one self-contained page: its styles and pictures inside, no script, nothing fetched.
#include <string>

#include "informe/ReportContent.h"

namespace noctara::informe {

std::string HtmlReport(const ReportContent& content, const FleetTally& tally, const ReportOptions& options);

}  // namespace noctara::informe

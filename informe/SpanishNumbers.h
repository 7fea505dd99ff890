#pragma once
// Numbers as Spanish writes them: a decimal comma ("0,15").
#include <optional>
#include <string>

namespace noctara::informe {

// "0,15", "12" or "0.15"; nothing for anything else (a sign, a thousands mark, a blank).
std::optional<double> ParseDecimal(const std::string& text);
// With the given places after the comma: Decimal(1234.5, 2) is "1234,50".
std::string Decimal(double value, int places);

}  // namespace noctara::informe

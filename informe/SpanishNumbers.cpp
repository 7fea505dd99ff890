#include "informe/SpanishNumbers.h"

#include <charconv>
#include <cstdio>

namespace noctara::informe {

std::optional<double> ParseDecimal(const std::string& text) {
  std::string plain = text;
  bool digits = false;
  bool separator = false;
  bool digitsAfter = false;
  for (char& c : plain) {
    if (c >= '0' && c <= '9') {
      digits = true;
      digitsAfter = separator;
    } else if ((c == ',' || c == '.') && digits && !separator) {
      separator = true;
      c = '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digits || (separator && !digitsAfter)) return std::nullopt;
  double value = 0;
  // from_chars reads the same whatever the program's locale; a number past what a double holds is
  // refused rather than taken as 0.
  const std::from_chars_result read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (read.ec != std::errc() || read.ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

std::string Decimal(double value, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  std::string decimal = text;
  for (char& c : decimal) {
    if (c == '.') c = ',';
  }
  return decimal == "-0,00" ? "0,00" : decimal;
}

}  // namespace noctara::informe

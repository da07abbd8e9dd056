#include "text/decimal_reading.h"

#include "text/leading_decimal.h"

namespace tanjova {

std::optional<double> ReadDecimalNumberIfAny(std::string_view text) {
  std::size_t unused;
  return ReadLeadingDecimal(text, unused);
}

double ReadDecimalNumber(std::string_view text) {
  return ReadDecimalNumberIfAny(text).value_or(0.0);
}

}  // namespace tanjova

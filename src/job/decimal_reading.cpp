/*
 * Reads the decimal number that starts a text; the second function gives 0 where none is found.
 */
#include "job/decimal_reading.h"

#include "job/leading_decimal.h"

std::optional<double> ReadDecimalNumberIfAny(std::string_view text) {
  std::size_t unused;
  return ReadLeadingDecimal(text, unused);
}

double ReadDecimalNumber(std::string_view text) {
  return ReadDecimalNumberIfAny(text).value_or(0.0);
}

/*
 * Converts between double and text. Reading tries a quick path for short whole numbers before the
 * general parser, and answers 0 for text it cannot read or a result out of range.
 */
#include "platform/runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace runtime {

double TextToNumber(std::string_view text) {
  const char* first = text.data();
  const char* const last = first + text.size();
  while (first != last && *first == ' ') ++first;
  if (first == last) return 0;
  // from_chars does not accept a leading "+".
  if (*first == '+') ++first;
  // Up to 15 digits without a fraction or an exponent: a whole number, read exactly here.
  const char* const stop = last - first > 15 ? first + 15 : last;
  const char* digit = first;
  std::uint64_t whole = 0;
  // Characters below "0" wrap to large unsigned values, so one comparison rejects both sides.
  for (; digit != stop && static_cast<unsigned char>(*digit - '0') <= 9; ++digit)
    whole = whole * 10 + static_cast<std::uint64_t>(*digit - '0');
  // A point, an exponent or a sixteenth digit needs the general parser, as does a minus sign,
  // which stops the loop at once.
  if (digit != first && (digit == last || (*digit != '.' && *digit != 'e' && *digit != 'E' &&
                                           static_cast<unsigned char>(*digit - '0') > 9)))
    return static_cast<double>(whole);
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan"; those become 0.
  if (error != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::string NumberToText(double value) {
  if (value == 0) return "0";  // also -0
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  // Large whole numbers come out with an exponent; write their digits instead.
  if (text.find('e') != std::string::npos && value == std::trunc(value) &&
      std::fabs(value) < 1e21) {
    // Below 1e21 there are at most 21 digits and a sign, which fit the buffer.
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0).ptr;
    text.assign(buffer, end);
  }
  return text;
}

}  // namespace runtime

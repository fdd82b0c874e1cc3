#include "platform/runtime/number_text.h"

#include <charconv>
#include <cmath>

namespace runtime {

double TextToNumber(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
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
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0).ptr;
    text.assign(buffer, end);
  }
  return text;
}

}  // namespace runtime

/*
 * Converts between the three kinds a value can hold. Texts become numbers through AsReal, and
 * reals become integers through TruncateToInteger, so the rules for blanks, NaN and range each
 * stand in one place. Assign picks the conversion by the target's kind, which therefore stays the
 * same.
 */
#include "platform/runtime/any_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace runtime {

std::int64_t TruncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The largest 64-bit integer has no exact double, so the test is against 2^63 itself; -2^63 is
  // exact and may pass to the cast.
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::string NumberText(double value) {
  char buffer[400];  // the longest fixed form of a double fits
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
  return std::string(buffer, end);
}

double AnyValue::AsReal() const {
  if (auto* integer = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*integer);
  if (auto* real = std::get_if<double>(&value_)) return *real;
  const std::string& text = std::get<std::string>(value_);
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  double number = 0;
  // Stops at the first character that does not fit, so "  12abc" gives 12; when nothing can be
  // read, number keeps its 0.
  std::from_chars(text.data() + start, text.data() + text.size(), number);
  return number;
}

std::int64_t AnyValue::AsInteger() const {
  if (auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
  return TruncateToInteger(AsReal());
}

std::string AnyValue::AsText() const {
  if (auto* integer = std::get_if<std::int64_t>(&value_)) return std::to_string(*integer);
  if (auto* real = std::get_if<double>(&value_)) return NumberText(*real);
  return std::get<std::string>(value_);
}

void AnyValue::Assign(const AnyValue& value) {
  if (IsText()) {
    value_ = value.AsText();
  } else if (IsInteger()) {
    value_ = value.AsInteger();
  } else {
    value_ = value.AsReal();
  }
}

}  // namespace runtime

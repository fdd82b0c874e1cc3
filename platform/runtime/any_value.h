// The runtime's "any" variable: a number, an integer or a text. Assigning converts the value to
// the variable's own kind, the runtime's value conversion: a real to an integer is truncated
// toward zero (clamped to the 64-bit range, NaN gives 0), a number to text is its plain decimal
// form, a text to a number reads its leading number (0 when there is none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace runtime {

class AnyValue {
 public:
  AnyValue() : value_(std::int64_t{0}) {}
  AnyValue(int value) : value_(std::int64_t{value}) {}
  AnyValue(std::int64_t value) : value_(value) {}
  AnyValue(double value) : value_(value) {}
  AnyValue(std::string_view text) : value_(std::string(text)) {}
  AnyValue(const char* text) : value_(std::string(text)) {}

  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }

  double AsReal() const;
  std::int64_t AsInteger() const;
  std::string AsText() const;

  // The value converted to this variable's kind.
  void Assign(const AnyValue& value);

 private:
  std::variant<std::int64_t, double, std::string> value_;
};

// A real truncated toward zero into the 64-bit range; NaN gives 0.
std::int64_t TruncateToInteger(double value);
// The plain decimal form of a number: no exponent for integers, shortest round-trip otherwise.
std::string NumberText(double value);

}  // namespace runtime

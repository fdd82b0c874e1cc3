// The runtime's number <-> text conversions. They never depend on the locale: "." is the
// decimal point and nothing groups digits.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The number at the start of `text` (leading spaces skipped, an optional sign, digits with one
// ".", an optional exponent); 0 when there is none.
double TextToNumber(std::string_view text);

// The shortest text that reads back as `value`; whole numbers have no decimal point.
std::string NumberToText(double value);

}  // namespace runtime

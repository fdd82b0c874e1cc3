// Decoding a flexible polyline (URL-safe Base64 digits carrying variable-length integers, a
// header with precisions and an optional third dimension) into a list of coordinates.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "text/corvex.h"

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kMostNumbers = 10000;  // the two header numbers included
constexpr int kBitsPerNumber = 64;

// The unsigned numbers of the text, up to the first character outside the alphabet. Bits past
// the 64th of a number are dropped, and numbers past the table's room are not read.
std::vector<std::uint64_t> ReadNumbers(std::string_view text) {
  std::vector<std::uint64_t> numbers;
  std::uint64_t number = 0;
  int shift = 0;
  for (char c : text) {
    std::size_t v = kAlphabet.find(c);
    if (v == std::string_view::npos || numbers.size() == kMostNumbers) break;
    if (shift < kBitsPerNumber) number |= static_cast<std::uint64_t>(v & 31) << shift;
    if ((v & 32) != 0) {
      if (shift < kBitsPerNumber) shift += 5;
      continue;
    }
    numbers.push_back(number);
    number = 0;
    shift = 0;
  }
  return numbers;
}

std::int64_t ZigZag(std::uint64_t n) {
  return (n & 1) != 0 ? -static_cast<std::int64_t>(n / 2) - 1 : static_cast<std::int64_t>(n / 2);
}

// The quotient to 13 decimal places in plain notation, without trailing zeros.
std::string Coordinate(std::int64_t sum, int precision) {
  double divisor = 1;
  for (int i = 0; i < precision; ++i) divisor *= 10;
  std::array<char, 64> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(),
                                 static_cast<double>(sum) / divisor, std::chars_format::fixed, 13);
  std::string plain(text.data(), ec == std::errc() ? end : text.data());
  while (!plain.empty() && plain.back() == '0') plain.pop_back();
  if (!plain.empty() && plain.back() == '.') plain.pop_back();
  return plain == "-0" ? "0" : plain;
}

}  // namespace

void Corvex::FlexPolylineDecode() {
  if (_DataEnd < 2) return;
  std::vector<std::uint64_t> numbers = ReadNumbers(UsedBytes());
  std::uint64_t header = numbers.size() > 1 ? numbers[1] : 0;
  int precision = static_cast<int>(header & 15);
  int thirdType = static_cast<int>((header >> 4) & 7);
  int thirdPrecision = static_cast<int>((header >> 7) & 15);
  std::size_t dimensions = thirdType == 0 ? 2 : 3;

  std::string text = "{(" + std::to_string(precision) + ", " + std::to_string(thirdPrecision) +
                     ", " + std::to_string(thirdType) + "); [";
  // Running sums wrap rather than overflow on hostile input.
  std::array<std::uint64_t, 3> sums{};
  for (std::size_t at = 2; at < numbers.size(); at += dimensions) {
    text += '(';
    for (std::size_t d = 0; d < dimensions; ++d) {
      std::uint64_t delta = at + d < numbers.size() ? numbers[at + d] : 0;
      sums[d] += static_cast<std::uint64_t>(ZigZag(delta));
      if (d > 0) text += ',';
      text += Coordinate(static_cast<std::int64_t>(sums[d]), d == 2 ? thirdPrecision : precision);
    }
    text += "), ";
  }
  text += "]}";
  Corvex work(text);
  _StealValue(work);
}

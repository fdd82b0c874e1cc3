/*
 * Reads the first characters of a text as the digits of a number whose base is the count of
 * symbols, and scales it to 0 to 100 by the largest such number. Percent goes from text to
 * position and TextAt goes back.
 */
#include "platform/appkit/step_string.h"

#include <algorithm>
#include <cmath>

namespace appkit {
namespace {

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void StepStringClass::Init(unsigned characters, int significant) {
  symbols_.clear();
  if ((characters & kStepDigits) != 0) symbols_ += "0123456789";
  // Digits go in before letters because Digit needs the symbols in rising character order.
  if ((characters & kStepLetters) != 0 || symbols_.empty()) symbols_ += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  significant_ = std::clamp(significant, 1, 6);
}

int StepStringClass::Digit(char c) const {
  unsigned char folded = static_cast<unsigned char>(Folded(c));
  int at = 0;
  for (int i = 0; i < static_cast<int>(symbols_.size()); ++i) {
    // The last symbol not above the character wins: with both sets, ':' counts as '9', place 9.
    if (static_cast<unsigned char>(symbols_[static_cast<std::size_t>(i)]) <= folded) at = i;
  }
  return at;
}

double StepStringClass::Places() const {
  // The largest number: 26 letters and 3 characters give 17576 - 1 = 17575.
  return std::pow(static_cast<double>(symbols_.size()), significant_) - 1;
}

int StepStringClass::Percent(std::string_view value) const {
  double base = static_cast<double>(symbols_.size());
  double place = 0;
  for (int i = 0; i < significant_; ++i) {
    bool present = i < static_cast<int>(value.size());
    // A missing character counts as the first symbol. With the default settings "M" is 12 * 676 =
    // 8112, which is position 46.
    place = place * base + (present ? Digit(value[static_cast<std::size_t>(i)]) : 0);
  }
  return static_cast<int>(std::lround(place * 100 / Places()));
}

std::string StepStringClass::TextAt(int percent) const {
  int base = static_cast<int>(symbols_.size());
  // Position 50 gives 8787.5, rounded to 8788 = 13 * 676, so "NAA", which is cut to "N". Position
  // 0 gives an empty text.
  auto place = static_cast<long long>(std::llround(std::clamp(percent, 0, 100) * Places() / 100));
  std::string text(static_cast<std::size_t>(significant_), symbols_.front());
  for (int i = significant_ - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = symbols_[static_cast<std::size_t>(place % base)];
    place /= base;
  }
  while (!text.empty() && text.back() == symbols_.front()) text.pop_back();
  return text;
}

}  // namespace appkit

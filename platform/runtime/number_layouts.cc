// Number and scientific pictures.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_layouts.h"

namespace runtime::picture_layouts {
namespace {

// Widths past this are taken as this (a picture text is at most this long).
constexpr int kMaxWidth = 255;

// Right-aligns `text` in `width` (0: as it is); a text that does not fit becomes "#"s.
std::string Fit(std::string text, int width) {
  if (width <= 0) return text;
  width = std::min(width, kMaxWidth);
  const size_t w = static_cast<size_t>(width);
  if (text.size() > w) return std::string(w, '#');
  text.insert(0, w - text.size(), ' ');
  return text;
}

// Writes `digits` (the whole part) into `out` with `mark` between groups of three.
void AppendGrouped(std::string& out, std::string_view digits, char mark) {
  const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits.substr(0, first));
  for (size_t i = first; i < digits.size(); i += 3) {
    out.push_back(mark);
    out.append(digits.substr(i, 3));
  }
}

}  // namespace

std::string FormatNumber(double value, std::string_view picture) {
  PictureCursor at(picture, 2);
  const std::string currencyBefore = at.Currency();
  const char signBefore = at.Take("-(");
  const char fill = at.Take("0_*");
  const int width = std::min(at.Digits(), kMaxWidth);
  char grouping = at.Take("._");
  char decimal = at.Take(".`vV");
  if (decimal == 0 && grouping == '.') decimal = '.', grouping = 0;
  const int places = std::max(0, std::min(at.Digits(), 15));
  const char signAfter = at.Take("-)");
  const std::string currencyAfter = at.Currency();
  const bool blankZero = at.Take("Bb") != 0;

  char digits[352];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                    std::chars_format::fixed, places);
  if (error != std::errc() || !std::isfinite(value)) return Fit(NumberToText(value), width);
  const std::string_view text(digits, static_cast<size_t>(end - digits));
  const bool zero = text.find_first_not_of("0.") == std::string_view::npos;
  if (zero && blankZero) return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
  const bool negative = value < 0 && !zero;

  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  char mark = grouping == '.' ? '.' : grouping == '_' ? ' ' : fill == '0' || fill == '_' ? 0 : ',';
  std::string number;
  number.reserve(32);
  if (mark != 0)
    AppendGrouped(number, whole, mark);
  else
    number.append(whole);
  if (point != std::string_view::npos) {
    if (decimal == '.') number.push_back('.');
    if (decimal == '`') number.push_back(',');
    number.append(text.substr(point + 1));
  } else if (decimal == '.' || decimal == '`') {
    number.push_back(decimal == '.' ? '.' : ',');
  }

  std::string before = currencyBefore, after;
  if (negative) {
    if (signBefore == '(' || signAfter == ')') {
      before.push_back('(');
      after.push_back(')');
    } else if (signAfter == '-') {
      after.push_back('-');
    } else {
      before.push_back('-');
    }
  }
  after.append(currencyAfter);
  const size_t used = before.size() + number.size() + after.size();
  if ((fill == '0' || fill == '*') && width > 0 && used < static_cast<size_t>(width))
    number.insert(0, static_cast<size_t>(width) - used, fill);
  return Fit(before + number + after, width);
}

namespace {

struct ScientificMarks {
  char decimal;
  char grouping;
};

ScientificMarks MarksOf(std::string_view token) {
  if (token == ".") return {'.', ','};
  if (token == "..") return {'.', '.'};
  if (token == "`") return {',', '.'};
  if (token == "_.") return {'.', ' '};
  return {'.', 0};
}

std::string ScientificToken(PictureCursor& at) {
  std::string token;
  for (char c; token.size() < 2 && (c = at.Take(".`_")) != 0;) token.push_back(c);
  return token;
}

}  // namespace

std::string FormatScientific(double value, std::string_view picture) {
  PictureCursor at(picture, 2);
  const int width = std::min(at.Digits(), kMaxWidth);
  const ScientificMarks marks = MarksOf(ScientificToken(at));
  const int places = std::max(0, std::min(at.Digits(), 17));
  if (at.Take("Bb") != 0 && value == 0)
    return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, places);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (marks.decimal != '.') {
    size_t point = text.find('.');
    if (point != std::string::npos) text[point] = marks.decimal;
  }
  return Fit(std::move(text), width);
}

std::string DeformatScientific(std::string_view text, std::string_view picture) {
  PictureCursor at(picture, 2);
  at.Digits();
  const ScientificMarks marks = MarksOf(ScientificToken(at));
  std::string plain;
  for (char c : text) {
    if (c == marks.grouping && c != marks.decimal) continue;
    plain.push_back(c == marks.decimal ? '.' : c);
  }
  return NumberToText(TextToNumber(plain));
}

}  // namespace runtime::picture_layouts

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
  // A picture without a width gives -1 from Digits, which also leaves the text as it is.
  if (width <= 0) return text;
  width = std::min(width, kMaxWidth);
  const size_t w = static_cast<size_t>(width);
  if (text.size() > w) return std::string(w, '#');
  text.insert(0, w - text.size(), ' ');
  return text;
}

// Writes `digits` (the whole part) at `out` with `mark` (0: none) between groups of three;
// answers the end.
char* WriteGrouped(char* out, std::string_view digits, char mark) {
  if (mark == 0) return std::copy(digits.begin(), digits.end(), out);
  // Seven digits start with a group of 1 (1,234,567), six with a group of 3 (123,456). What
  // remains is a multiple of three, so the loop can copy three at a time without passing the end.
  const size_t first =
      std::min<size_t>(digits.size() % 3 == 0 ? 3 : digits.size() % 3, digits.size());
  out = std::copy_n(digits.begin(), first, out);
  for (size_t i = first; i < digits.size(); i += 3) {
    *out++ = mark;
    out = std::copy_n(digits.begin() + static_cast<std::ptrdiff_t>(i), 3, out);
  }
  return out;
}

size_t GroupedSize(size_t digits, char mark) {
  // Must agree with WriteGrouped, because FormatNumber sizes its text by this: 6 digits take 6 + 5
  // / 3 = 7 characters, 7 digits take 7 + 6 / 3 = 9.
  return mark == 0 || digits == 0 ? digits : digits + (digits - 1) / 3;
}

// `magnitude` (not negative) with `places` decimals, as std::to_chars writes it in fixed
// notation; nullptr when it does not fit. Whole numbers take the integer path: their decimals
// are all zeros.
char* FixedDigits(char* first, char* last, double magnitude, int places) {
  // Below 1e15 the cast to an integer is exact and cannot overflow. NaN and infinity fail these
  // tests and go to the general path.
  if (magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
    auto [end, error] = std::to_chars(first, last, static_cast<unsigned long long>(magnitude));
    // The point and the zeros need places + 1 more characters.
    if (error != std::errc() || last - end <= places) return nullptr;
    if (places > 0) {
      *end++ = '.';
      end = std::fill_n(end, places, '0');
    }
    return end;
  }
  auto [end, error] = std::to_chars(first, last, magnitude, std::chars_format::fixed, places);
  return error == std::errc() ? end : nullptr;
}

}  // namespace

// Take leaves the cursor where it is when an option is absent, so the reads must follow the order
// of the options. "@n-10.2" gives sign "-", width 10, a decimal point and 2 places.
std::string FormatNumber(double value, std::string_view picture) {
  PictureCursor at(picture, 2);
  const std::string_view currencyBefore = at.Currency();
  const char signBefore = at.Take("-(");
  // Read before the width, or Digits would swallow the zero: "010" is fill "0" and width 10.
  const char fill = at.Take("0_*");
  const int width = std::min(at.Digits(), kMaxWidth);
  char grouping = at.Take("._");
  char decimal = at.Take(".`vV");
  // A lone "." was taken as the grouping and is moved here: "10.2" has a decimal point only, while
  // "10..2" also groups with ".".
  if (decimal == 0 && grouping == '.') decimal = '.', grouping = 0;
  const int places = std::max(0, std::min(at.Digits(), 15));
  const char signAfter = at.Take("-)");
  const std::string_view currencyAfter = at.Currency();
  const bool blankZero = at.Take("Bb") != 0;

  // Every path returns `out`, so that it is built in place.
  std::string out;
  const size_t w = static_cast<size_t>(std::max(width, 0));
  // The largest double has 309 whole digits; with a point and 15 places that makes 325.
  char digits[352];
  const char* end = FixedDigits(digits, digits + sizeof digits, std::fabs(value), places);
  if (end == nullptr || !std::isfinite(value)) {
    out = Fit(NumberToText(value), width);
    return out;
  }
  const char* const first = digits;
  const char* const point = std::find(first, end, '.');
  // Judged on the rounded digits: -0.004 with 2 places is "0.00", so it counts as zero, gets no
  // sign and is blanked by B.
  const bool zero = std::all_of(first, end, [](char c) { return c == '0' || c == '.'; });
  if (zero && blankZero) {
    out.assign(w, ' ');
    return out;
  }
  const bool negative = value < 0 && !zero;

  const std::string_view whole(digits, static_cast<size_t>(point - digits));
  const std::string_view fraction =
      point == end ? std::string_view()
                   : std::string_view(point + 1, static_cast<size_t>(end - point - 1));
  const char mark = grouping == '.'              ? '.'
                    : grouping == '_'            ? ' '
                    : fill == '0' || fill == '_' ? 0
                                                 : ',';
  // "v" drops the mark but keeps the decimals: 1.25 with "v2" shows as 125.
  const char decimalMark = decimal == '.' ? '.' : decimal == '`' ? ',' : 0;
  char open = 0, close = 0;
  if (negative) {
    // A parenthesis on either side wins over a minus and always writes both.
    if (signBefore == '(' || signAfter == ')')
      open = '(', close = ')';
    else if (signAfter == '-')
      close = '-';
    else
      open = '-';
  }

  // Currency and sign, fill, digits, sign and currency: sized first, then written once.
  const size_t used = currencyBefore.size() + (open != 0) + GroupedSize(whole.size(), mark) +
                      (decimalMark != 0) + fraction.size() + (close != 0) + currencyAfter.size();
  // The fill goes between the sign and the digits: -12 with "@n-08" uses 3 of 8 characters, so 5
  // zeros give "-0000012". The test used < w keeps the unsigned subtraction from wrapping.
  const size_t fillCount = (fill == '0' || fill == '*') && used < w ? w - used : 0;
  const size_t size = used + fillCount;
  if (w > 0 && size > w) {
    out.assign(w, '#');
    return out;
  }
  // Spaces left in front by this assign do the right-aligning when there is no "0" or "*" fill.
  out.assign(std::max(w, size), ' ');
  char* next = out.data() + (out.size() - size);
  next = std::copy(currencyBefore.begin(), currencyBefore.end(), next);
  if (open != 0) *next++ = open;
  next = std::fill_n(next, fillCount, fill);
  next = WriteGrouped(next, whole, mark);
  if (decimalMark != 0) *next++ = decimalMark;
  next = std::copy(fraction.begin(), fraction.end(), next);
  if (close != 0) *next++ = close;
  std::copy(currencyAfter.begin(), currencyAfter.end(), next);
  return out;
}

namespace {

struct ScientificMarks {
  char decimal;
  char grouping;
};

// An absent or unlisted token means a decimal point and no grouping. The grouping mark matters
// only when reading back, as scientific text has a single digit before the point.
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
  // B tests the value itself here, not the rounded digits as FormatNumber does.
  if (at.Take("Bb") != 0 && value == 0)
    return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
  // At most 25 characters are needed: sign, digit, point, 17 places and an exponent such as
  // "e+308".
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
  // The width has no use here but must be passed to reach the token.
  at.Digits();
  const ScientificMarks marks = MarksOf(ScientificToken(at));
  std::string plain;
  for (char c : text) {
    // With ".." both marks are ".", and the second test keeps the point. With "`", "1,5e+03"
    // becomes "1.5e+03" and then "1500".
    if (c == marks.grouping && c != marks.decimal) continue;
    plain.push_back(c == marks.decimal ? '.' : c);
  }
  return NumberToText(TextToNumber(plain));
}

}  // namespace runtime::picture_layouts

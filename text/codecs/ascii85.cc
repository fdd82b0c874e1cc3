// Ascii85: the btoa form ("z" and "y" abbreviations) and the Adobe form between "<~" and "~>".
#include <string>

#include "text/corvex.h"

namespace {

constexpr int kLineChars = 75;

// Breaks `text` with CR LF after every 75 characters, keeping a closing "~>" together.
std::string WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2 * (text.size() / kLineChars));
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The break is written before characters 76, 151 and so on, so the text never ends with a line
    // break.
    if (i > 0 && i % kLineChars == 0) out.append("\r\n");
    out.push_back(text[i]);
  }
  // A break falls inside "~>" when the length is one more than a multiple of 75, such as 76. It is
  // taken out again because Base85Decode looks for an unbroken "~>" at the end.
  if (out.size() >= 3 && out.compare(out.size() - 3, 3, "\r\n>") == 0) {
    out.replace(out.size() - 3, 3, ">");
  }
  return out;
}

}  // namespace

void Corvex::Base85Encode(int pOptions) {
  if (_DataEnd == 0) return;
  const bool adobe = (pOptions & 8) != 0;
  const std::size_t n = static_cast<std::size_t>(_DataEnd);
  const std::size_t padding = (4 - n % 4) % 4;
  const auto* in = reinterpret_cast<const unsigned char*>(Value.Address);
  std::string text = adobe ? "<~" : "";
  text.reserve(n / 4 * 5 + 10);
  for (std::size_t at = 0; at < n; at += 4) {
    std::uint32_t v = 0;
    // Bytes past the end count as zero in the last group.
    for (std::size_t k = 0; k < 4; ++k) v = v << 8 | (at + k < n ? in[at + k] : 0u);
    bool last = at + 4 >= n;
    bool padded = last && padding > 0;
    // The abbreviations stand for four whole bytes, so a short last group is written as digits
    // even when it is all zeros.
    if (!padded && v == 0) {
      text.push_back('z');
    } else if (!padded && !adobe && v == 0x20202020u) {
      text.push_back('y');
    } else {
      char digits[5];
      for (int d = 4; d >= 0; --d, v /= 85) digits[d] = static_cast<char>('!' + v % 85);
      // A short group of k bytes keeps k + 1 digits: the single byte "A" has padding 3 and becomes
      // "5l".
      text.append(digits, padded ? 5 - padding : 5);
    }
  }
  if (adobe) text.append("~>");
  if ((pOptions & 1) == 0) text = WithLineBreaks(text);
  Corvex work(text);
  _StealValue(work);
}

int Corvex::Base85Decode() {
  std::size_t start = 0;
  std::string_view value = UsedBytes();
  // The length test keeps "<~>" from matching both marks with a shared "~".
  if (value.size() > 3 && value.starts_with("<~") && value.ends_with("~>")) {
    SetLength(_DataEnd - 2);
    start = 2;
  }
  // The view is taken again because SetLength has just changed the value; the opening mark stays
  // in it and is skipped through start.
  const std::string_view in = UsedBytes();
  std::string out;
  out.reserve(in.size() / 5 * 4 + 4);
  std::uint64_t group = 0;
  int digits = 0;
  auto emit = [&out](std::uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>(v >> (24 - 8 * k)));
  };
  for (std::size_t i = start; i < in.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c >= '!' && c <= 'u') {
      group = group * 85 + (c - '!');
      if (++digits == 5) {
        emit(group, 4);
        group = 0;
        digits = 0;
      }
    } else if ((c == 'z' || c == 'y') && digits == 0) {
      out.append(4, c == 'z' ? '\0' : ' ');
    } else if (c == ' ' || (c >= 8 && c <= 13)) {
      continue;
    } else {
      // The answer is the 1-based position of the offending byte, counted with any leading "<~"; 0
      // means success.
      return static_cast<int>(i) + 1;
    }
  }
  if (digits >= 2) {
    int bytes = digits - 1;
    // Missing digits are filled with the highest digit, 84, to make up for what the encoder cut
    // off: "5l" gives 0x41 as its top byte, while zero filling would give 0x40. A single leftover
    // digit produces no byte.
    for (; digits < 5; ++digits) group = group * 85 + 84;
    emit(group, bytes);
  }
  Corvex work(out);
  _StealValue(work);
  return 0;
}

// HTML entities: named entities to numeric references, bytes to references and back.
#include <cstring>
#include <string>

#include "text/codecs/byte_rewrite.h"
#include "text/codecs/entity_tables.h"
#include "text/corvex.h"
#include "text/support/code_point_text.h"
#include "text/support/hex_digits.h"

namespace {

using corvex_detail::ByteSet;
using corvex_detail::Substitute;

}  // namespace

// One pass: at each "&" the name up to its ";" is looked up; other names stay as they are.
void Corvex::HtmlEntityToDec() {
  if (_DataEnd == 0) return;
  if (std::memchr(Value.Address, '&', static_cast<std::size_t>(_DataEnd)) == nullptr) return;
  static const ByteSet kAmpersand = ByteSet().Add('&');
  corvex_detail::RewriteValue(
      *this, "HtmlEntityToDec", kAmpersand, [](std::string_view in, std::size_t at) {
        // The window is as long as the longest known entity, so a stray "&" costs a short look and
        // not a search to the end of the value.
        std::string_view window = in.substr(at, corvex_detail::kLongestNamedEntity);
        std::size_t end = window.find(';', 1);
        if (end == std::string_view::npos) return Substitute{};
        std::string_view reference = corvex_detail::NamedEntityReference(window.substr(0, end + 1));
        // "&nbsp;" becomes "&#160;" at equal length, but "&lt;" grows to "&#60;", so the result
        // may need the new buffer of RewriteValue.
        return reference.empty() ? Substitute{} : Substitute{end + 1, reference};
      });
}

void Corvex::CharToDecEntity(int pFrom, int pTo) {
  if (pFrom < 0) pFrom = 128;
  // The cap keeps the range inside the 256 entries of the ByteSet. Both ends are included and
  // count bytes, not characters, so a two-byte UTF-8 character in range becomes two references.
  if (pTo > 255) pTo = 255;
  if (pFrom > pTo || _DataEnd == 0) return;
  const ByteSet range = ByteSet().AddRange(pFrom, pTo);
  corvex_detail::RewriteValue(
      *this, "CharToDecEntity", range, [](std::string_view in, std::size_t at) {
        return Substitute{1, corvex_detail::DecimalReference(static_cast<unsigned char>(in[at]))};
      });
}

// In place: a character never takes more bytes than its reference.
int Corvex::DecEntityToChar() {
  // Counted from the "&", this just admits "&#1114111;" and "&#x10FFFF;", the highest code point
  // in both notations. It also limits the digits to seven, so `cp` can't overflow.
  static constexpr std::size_t kFarthestSemicolon = 9;
  int converted = 0;
  std::size_t w = 0;
  std::size_t r = 0;
  const std::size_t n = static_cast<std::size_t>(_DataEnd);
  // Moves the pending bytes from `r` up to `end` down to `w`. `w` never passes `r`, so the text
  // still to be searched stays intact.
  auto copyTo = [&](std::size_t end) {
    if (end > r) std::memmove(Value.Address + w, Value.Address + r, end - r);
    w += end - r;
    r = end;
  };
  for (;;) {
    const std::string_view in(Value.Address, n);
    std::size_t x = in.find("&#", r);
    if (x == std::string_view::npos) break;
    copyTo(x);
    std::size_t semi = in.substr(0, x + kFarthestSemicolon + 1).find(';', x + 2);
    const bool hex = x + 2 < n && (in[x + 2] == 'x' || in[x + 2] == 'X');
    const std::size_t digitsFrom = hex ? x + 3 : x + 2;
    std::uint32_t cp = 0;
    // At least one digit is required, which leaves "&#;" and "&#x;" as they are.
    bool valid = semi != std::string_view::npos && semi > digitsFrom;
    for (std::size_t i = digitsFrom; valid && i < semi; ++i) {
      int d = corvex_detail::HexDigitValue(static_cast<unsigned char>(in[i]));
      valid = d >= 0 && (hex || d < 10);
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    if (!valid || cp > 0x10FFFF || corvex_detail::IsSurrogate(cp)) {
      // Only the "&#" is passed over, so a reference starting right behind it is still found:
      // "&#&#65;" becomes "&#A".
      copyTo(x + 2);
      continue;
    }
    const std::string_view reference = in.substr(x, semi - x + 1);
    if (Encoding != kAnsi && Encoding != kUtf8 && Encoding != kUtf16) {
      ErrorTrap("Corvex.DecEntityToChar", "String is has entity " + std::string(reference) +
                                              " but unexpected encoding so no changes made.");
      // The encoding is the same for each reference, so this happens at the first valid one,
      // before any byte has moved, and the answer is 0.
      break;
    }
    corvex_detail::CodePointBytes bytes =
        corvex_detail::EncodeCodePoint(cp, Encoding, CodePage, Endian);
    if (!bytes.exact) {
      ErrorTrap("Corvex.DecEntityToChar",
                "String is in ANSI mode, but contains Unicode entity " + std::string(reference));
      // The reference stays in the text and is not counted, and the scan goes on behind it.
      copyTo(semi + 1);
      continue;
    }
    std::memcpy(Value.Address + w, bytes.bytes, static_cast<std::size_t>(bytes.count));
    w += static_cast<std::size_t>(bytes.count);
    r = semi + 1;
    ++converted;
  }
  // Brings down the text after the last reference, also when the loop ended early.
  copyTo(n);
  if (w < n) SetLength(static_cast<int>(w));
  return converted;
}

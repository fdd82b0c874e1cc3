/*
 * Converts a text to UTF-16 and walks it two bytes at a time, escaping what is not plain printable
 * ASCII; the second form only tags raw bytes with their encoding first.
 */
#include "browser/control/script_literal.h"

#include <cstdint>

std::string JavaScriptLiteral(const Corvex& text) {
  Corvex units;
  units.SetValue(text);
  // A failed conversion yields the empty literal, just two quotes.
  if (units.ToUnicode(Corvex::kUtf16, text.CodePage) == 0) units.Free();
  if (units.Endian != 0) units.LittleEndian();
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string_view bytes = units.UsedBytes();
  std::string literal = "\"";
  literal.reserve(bytes.size() + 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first, which is why the byte order was settled above.
    const auto unit = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit == '"' || unit == '\\') {
      literal += '\\';
      literal += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
      literal += static_cast<char>(unit);
    } else {
      literal += "\\u";
      // The highest digit goes first: unit 0x00E9 at shifts 12, 8, 4 and 0 gives 00E9.
      for (int shift = 12; shift >= 0; shift -= 4) literal += kHex[(unit >> shift) & 15];
    }
  }
  literal += '"';
  return literal;
}

std::string JavaScriptLiteral(std::string_view text, int encoding, int codePage) {
  Corvex tagged;
  tagged.SetValue(text);
  tagged.Encoding = static_cast<std::uint8_t>(encoding);
  tagged.CodePage = codePage;
  return JavaScriptLiteral(tagged);
}

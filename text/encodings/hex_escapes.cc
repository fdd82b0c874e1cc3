// Decoding \x.. and \u.... escapes inside the value, and one UTF-16 character as UTF-8.
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/code_point_text.h"
#include "text/support/encoding_support.h"
#include "text/support/hex_digits.h"

using corvex_detail::CombineSurrogates;
using corvex_detail::EncodeUtf8;
using corvex_detail::HexValue;
using corvex_detail::IsHighSurrogate;
using corvex_detail::IsLowSurrogate;
using corvex_detail::ReplaceKeepingTags;
using corvex_detail::ResolveCodePage;

// A surrogate pair becomes one 4-byte sequence; a lone surrogate half is encoded on its own.
std::string Corvex::Utf16ToUtf8Char(std::string_view p_Utf16Char, int& rLen) {
  auto unit = [&p_Utf16Char](size_t at) {
    auto byte = [&](size_t i) {
      return i < p_Utf16Char.size() ? static_cast<unsigned char>(p_Utf16Char[i]) : 0u;
    };
    return byte(at) | (byte(at + 1) << 8);
  };
  char32_t cp = unit(0);
  if (IsHighSurrogate(cp) && p_Utf16Char.size() >= 4 && IsLowSurrogate(unit(2))) {
    cp = CombineSurrogates(cp, unit(2));
  }
  char bytes[4];
  rLen = EncodeUtf8(cp, bytes);
  return std::string(bytes, static_cast<std::size_t>(rLen));
}

void Corvex::DecodeHexInline(int pCodePage, int pEncoding) {
  DecodeHexInline("\\x", 2, pCodePage, pEncoding);
  DecodeHexInline("\\u", 4, pCodePage, pEncoding);
}

// One pass from the start: a decoded byte never joins the text after it into a new escape, and
// a marker without all its digits stays as it is.
void Corvex::DecodeHexInline(std::string_view pId, int pLength, int pCodePage, int pEncoding) {
  std::string_view marker = pId.substr(0, static_cast<size_t>(ClipLen(pId)));
  if (marker.empty() || (pLength != 2 && pLength != 4)) return;
  pCodePage = ResolveCodePage(*this, pCodePage);
  if (pEncoding == -1) pEncoding = Encoding;
  if (pLength == 4 && pEncoding != kAnsi && pEncoding != kUtf8) return;
  std::string value(UsedBytes());
  std::string out;
  size_t digits = static_cast<size_t>(pLength);
  size_t pos = 0;
  bool changed = false;
  for (size_t found; (found = value.find(marker, pos)) != std::string::npos;) {
    out.append(value, pos, found - pos);
    size_t after = found + marker.size();
    int number = after + digits <= value.size()
                     ? HexValue(std::string_view(value).substr(after, digits))
                     : -1;
    if (number < 0) {
      out.append(marker);
      pos = after;
      continue;
    }
    pos = after + digits;
    std::string replacement;
    if (pLength == 2) {
      replacement = std::string(1, static_cast<char>(number));
    } else {
      char16_t units[2] = {static_cast<char16_t>(number), 0};
      size_t count = 1;
      // A pair of escapes that make one character is decoded as that character.
      size_t next = pos + marker.size();
      if (IsHighSurrogate(number) && value.compare(pos, marker.size(), marker) == 0 &&
          next + digits <= value.size()) {
        int low = HexValue(std::string_view(value).substr(next, digits));
        if (IsLowSurrogate(low)) {
          units[1] = static_cast<char16_t>(low);
          count = 2;
          pos = next + digits;
        }
      }
      std::string_view wide(reinterpret_cast<const char*>(units), 2 * count);
      int length = 0;
      if (pEncoding == kUtf8) {
        replacement = Utf16ToUtf8Char(wide, length);
      } else if (char* ansi = Utf16ToAnsi(wide, length, static_cast<int>(count), pCodePage)) {
        replacement.assign(ansi, static_cast<size_t>(length));
        CorvexFree(ansi);
      } else {
        replacement.assign(value, found, pos - found);  // no ANSI form: the escape stays
      }
    }
    out += replacement;
    changed = true;
  }
  if (!changed) return;
  out.append(value, pos);
  ReplaceKeepingTags(*this, out);
}

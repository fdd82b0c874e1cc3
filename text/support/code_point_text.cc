/*
 * Turns one code point into the bytes a value of the given encoding stores. EncodeCodePoint first
 * forms the UTF-16 units, which either become the output in the requested byte order or feed the
 * Windows code page conversion. UTF-8 output, and ASCII outside UTF-16, goes through EncodeUtf8
 * instead. No state is kept between calls.
 */
#include "text/support/code_point_text.h"

#include "platform/win32/code_pages.h"
#include "text/corvex.h"

int corvex_detail::EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC. Surrogate values are not rejected
  // here, so the caller has to pair them first.
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

corvex_detail::CodePointBytes corvex_detail::EncodeCodePoint(char32_t cp, std::uint8_t encoding,
                                                             int codePage, std::uint8_t endian) {
  CodePointBytes out;
  WCHAR units[2];
  int unitCount = 1;
  if (cp >= 0x10000) {
    // The 20 bits left after subtracting 0x10000 are split in halves: 0x1F600 leaves 0xF600,
    // giving D83D and DE00.
    units[0] = static_cast<WCHAR>(0xD800 + ((cp - 0x10000) >> 10));
    units[1] = static_cast<WCHAR>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    unitCount = 2;
  } else {
    units[0] = static_cast<WCHAR>(cp);
  }
  if (encoding == Corvex::kUtf16) {
    for (int k = 0; k < unitCount; ++k) {
      auto unit = static_cast<std::uint16_t>(units[k]);
      char low = static_cast<char>(unit & 0xFF);
      char high = static_cast<char>(unit >> 8);
      out.bytes[out.count++] = endian == 1 ? high : low;
      out.bytes[out.count++] = endian == 1 ? low : high;
    }
    return out;
  }
  UINT page = codePage == 0 || codePage == -1 ? GetACP() : static_cast<UINT>(codePage);
  // UTF-8 pages must not reach the call below, as Windows rejects its used-default argument for
  // CP_UTF8.
  if (encoding == Corvex::kUtf8 || cp < 0x80 || page == CP_UTF8) {
    out.count = EncodeUtf8(cp, out.bytes);
    return out;
  }
  BOOL usedDefault = FALSE;
  out.count = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, units, unitCount, out.bytes,
                                  sizeof out.bytes, nullptr, &usedDefault);
  // A substituted default character counts as inexact even though the conversion itself succeeded.
  out.exact = out.count > 0 && usedDefault == FALSE;
  if (out.count <= 0) {
    out.bytes[0] = '?';
    out.count = 1;
  }
  return out;
}

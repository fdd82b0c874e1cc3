// Quotes and enclosures, reversal, byte order, and line endings.
#include <algorithm>
#include <cstring>
#include <string>

#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

void Corvex::Quote(std::string_view pQuoteStart, std::string_view pQuoteEnd, int pQuoteEmpty) {
  // An empty value gets its pair of quotes only when pQuoteEmpty is nonzero.
  if (_DataEnd == 0 && pQuoteEmpty == 0) return;
  const char open = pQuoteStart.empty() ? '"' : pQuoteStart[0];
  const char close = pQuoteEnd.empty() ? open : pQuoteEnd[0];
  // A value already between these quotes is left alone. At least two bytes are required, so a lone
  // quote character is not taken for both ends and is still enclosed.
  if (_DataEnd > 1 && Value.Address[0] == open && Value.Address[_DataEnd - 1] == close) return;
  const char quotes[2] = {open, close};
  Enclose(std::string_view(quotes, 1), std::string_view(quotes + 1, 1));
}

void Corvex::Unquote(std::string_view pQuoteStart, std::string_view pQuoteEnd) {
  if (_DataEnd < 2) return;
  const char* v = Value.Address;
  // Without a given quote, the value's first byte decides: an apostrophe selects apostrophes,
  // anything else double quotes.
  const char open = !pQuoteStart.empty() ? pQuoteStart[0] : v[0] == '\'' ? '\'' : '"';
  const char close = pQuoteEnd.empty() ? open : pQuoteEnd[0];
  if (v[0] == open && v[_DataEnd - 1] == close) Crop(2, _DataEnd - 1);
}

void Corvex::Enclose(std::string_view pStartVal, std::string_view pEndVal) {
  // The arguments may view this value's own bytes, which growing can move and the shift below
  // overwrites; after the growth the text is therefore read through front and back, not through
  // the parameters.
  StableText front(*this, pStartVal);
  StableText back(*this, pEndVal);
  const int oldLength = _DataEnd;
  const int grown = oldLength + Size(pStartVal) + Size(pEndVal);
  if (grown == oldLength) return;
  SetLength(grown);
  if (_DataEnd != grown) return;  // the growth failed and was reported
  char* v = Value.Address;
  // The old bytes must move before the front text is written over them, and the two ranges can
  // overlap. Enclosing "ab" in "<<" and ">" grows it to 5 bytes, moves "ab" to offset 2 and puts
  // ">" at offset 4.
  ZqMemCpyRight(v + pStartVal.size(), v, oldLength);
  if (!pStartVal.empty()) std::memcpy(v, front.view().data(), pStartVal.size());
  if (!pEndVal.empty()) {
    std::memcpy(v + pStartVal.size() + oldLength, back.view().data(), pEndVal.size());
  }
}

void Corvex::Reverse() { std::reverse(Value.Address, Value.Address + _DataEnd); }

std::string Corvex::Reverse(std::string_view pString) {
  return std::string(pString.rbegin(), pString.rend());
}

void Corvex::ReverseByteOrder() { Reverse(); }

void Corvex::_SwitchEndian() {
  // Swaps whole pairs only; an odd last byte stays in place, so "abcde" becomes "badce".
  for (int x = 0; x + 1 < _DataEnd; x += 2) std::swap(Value.Address[x], Value.Address[x + 1]);
}

void Corvex::LittleEndian() {
  // Endian changes together with the bytes, so a second call does nothing; values that are not
  // UTF-16 are never swapped.
  if (Endian == 0 || Encoding != kUtf16) return;
  _SwitchEndian();
  Endian = 0;
}

void Corvex::BigEndian() {
  if (Endian == 1 || Encoding != kUtf16) return;
  _SwitchEndian();
  Endian = 1;
}

std::uint32_t Corvex::SwitchEndian(std::uint32_t x) { return __builtin_bswap32(x); }

// This machine is little-endian: its own order needs no exchange.
std::uint32_t Corvex::LittleEndian(std::uint32_t x) { return x; }

std::uint32_t Corvex::BigEndian(std::uint32_t x) { return SwitchEndian(x); }

void Corvex::LineEndings(int pEndings, int pFrom) {
  if (pFrom == 4 && pEndings != 4) {
    // The tags become CR LF first, so the cases below treat them like any other line ending.
    for (std::string_view tag : {"<br>", "<br/>", "<hr>", "<hr/>", "</p>", "<p/>"}) {
      Replace(tag, kCrLf);
    }
  }
  switch (pEndings) {
    case 0:
      // The two characters act as a set here, so a lone CR or LF is removed as well.
      RemoveChars(kCrLf);
      break;
    case 1:
      // Pairs are folded to CR before lone LFs are, and only then is each CR expanded. "a\r\nb\nc"
      // passes through "a\rb\rc" and ends with one CR LF per line; converting the LFs first would
      // double the existing pairs.
      Replace(kCrLf, "\r");
      ReplaceByte('\n', '\r');
      Replace("\r", kCrLf);
      break;
    case 2:
      Replace(kCrLf, "\r");
      ReplaceByte('\n', '\r');
      break;
    case 3:
      Replace(kCrLf, "\n");
      ReplaceByte('\r', '\n');
      break;
    case 4:
      // The pair goes first, so that one CR LF gives one tag instead of two.
      Replace(kCrLf, "<br/>");
      Replace("\n", "<br/>");
      Replace("\r", "<br/>");
      break;
    default:
      break;
  }
}

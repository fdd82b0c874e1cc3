// Quoted-printable (RFC 2045): "=" and two hex digits for bytes that are not printable, and soft
// line breaks once a line reaches 72 characters.
#include <string>

#include "text/corvex.h"
#include "text/support/hex_digits.h"

namespace {

constexpr int kSoftBreakAt = 72;

bool WrittenAsIs(unsigned char c) {
  return c == '\t' || c == ' ' || c == '\r' || (c >= 33 && c <= 126 && c != '=');
}

}  // namespace

void Corvex::QuotedPrintableEncode() {
  if (_DataEnd == 0) return;
  std::string out;
  out.reserve(static_cast<std::size_t>(_DataEnd) + static_cast<std::size_t>(_DataEnd) / 8);
  int column = 0;
  for (int i = 0; i < _DataEnd; ++i) {
    const auto c = static_cast<unsigned char>(Value.Address[i]);
    if (c == '\n') {
      out.push_back('\n');
      column = 1;
    } else if (WrittenAsIs(c)) {
      out.push_back(static_cast<char>(c));
      ++column;
    } else {
      out.push_back('=');
      corvex_detail::AppendHex(out, c, corvex_detail::kUpperHex);
      column += 3;
    }
    // After a CR the break waits a byte, so a CR LF pair stays whole.
    if (column >= kSoftBreakAt && out.back() != '\r') {
      out.append("=\r\n");
      column = 0;
    }
  }
  Corvex work(out);
  _StealValue(work);
}

void Corvex::QuotedPrintableDecode() {
  int w = 0;
  for (int r = 0; r < _DataEnd; ++r) {
    if (Value.Address[r] == '=' && r + 2 < _DataEnd && Value.Address[r + 1] == '\r' &&
        Value.Address[r + 2] == '\n') {
      r += 2;
      continue;
    }
    Value.Address[w++] = Value.Address[r];
  }
  if (w < _DataEnd) SetLength(w);
  UrlDecode("=", " ");
}

// GUID text: 16 bytes as 32 lower-case hex digits, dashed and braced by option, and back.
#include <cstring>
#include <string>

#include "text/corvex.h"
#include "text/support/hex_digits.h"

void Corvex::GuidEncode(int pOptions) {
  if (_DataEnd != 16) return;
  const bool braces = (pOptions & 256) != 0;
  const bool dashes = (pOptions & 8) == 0;
  unsigned char bytes[16];
  std::memcpy(bytes, Value.Address, 16);
  std::string text;
  if (braces) text.push_back('{');
  for (int i = 0; i < 16; ++i) {
    if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) text.push_back('-');
    text.push_back(corvex_detail::kLowerHex[bytes[i] >> 4]);
    text.push_back(corvex_detail::kLowerHex[bytes[i] & 15]);
  }
  if (braces) text.push_back('}');
  SetLength(static_cast<int>(text.size()));
  std::memcpy(Value.Address, text.data(), text.size());
}

// Every pair of hex digits becomes a byte; braces, dashes and other characters are skipped.
void Corvex::GuidDecode() {
  int w = 0;
  int high = -1;
  for (int r = 0; r < _DataEnd; ++r) {
    int d = corvex_detail::HexDigitValue(static_cast<unsigned char>(Value.Address[r]));
    if (d < 0) continue;
    if (high < 0) {
      high = d;
    } else {
      Value.Address[w++] = static_cast<char>(high << 4 | d);
      high = -1;
    }
  }
  SetLength(w);
}

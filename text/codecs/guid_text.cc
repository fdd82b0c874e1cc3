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
    corvex_detail::AppendHex(text, bytes[i]);
  }
  if (braces) text.push_back('}');
  SetLength(static_cast<int>(text.size()));
  std::memcpy(Value.Address, text.data(), text.size());
}

// Every pair of hex digits becomes a byte; braces, dashes and other characters are skipped.
void Corvex::GuidDecode() {
  SetLength(static_cast<int>(corvex_detail::HexPairsToBytes(UsedBytes(), Value.Address)));
}

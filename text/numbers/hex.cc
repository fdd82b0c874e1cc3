// Bytes to hexadecimal text and back, and the bracketed '[0x41,0x42]' list form.
#include <string>

#include "platform/runtime/case.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/encoding_support.h"
#include "text/support/hex_digits.h"
#include "text/support/no_memory.h"

using namespace corvex_detail;

std::string Corvex::ByteToHex(std::uint8_t pByte) {
  std::string out;
  AppendHex(out, pByte);
  return out;
}

std::string Corvex::LongToHex(std::int32_t pLong) {
  // The unsigned copy keeps the bit pattern, so the shifts bring in zeros: 65 gives "00000041" and
  // -1 gives eight f digits.
  auto bits = static_cast<std::uint32_t>(pLong);
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8)
    AppendHex(out, static_cast<std::uint8_t>(bits >> shift));
  return out;
}

std::uint8_t Corvex::HexToByte(std::string_view hexVal) {
  // Just one or two characters are accepted: "7F" gives 127, while "" and "07F" give 0, the same
  // result as "00".
  if (hexVal.size() != 1 && hexVal.size() != 2) return 0;
  return static_cast<std::uint8_t>(BaseToDec(hexVal, 16) & 0xFF);
}

std::string Corvex::StringToHex(std::string_view binData, int pLen, int pCase) {
  if (pLen < 0) return {};
  // A pLen of 0 stands for the clipped length. A positive pLen is capped at the size of the input
  // and keeps trailing spaces within it, which is why ToHex passes _DataEnd.
  size_t count = pLen == 0 ? static_cast<size_t>(ClipLen(binData))
                           : std::min(static_cast<size_t>(pLen), binData.size());
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) AppendHex(out, static_cast<std::uint8_t>(binData[i]));
  return pCase == 1 ? runtime::Upper(out) : out;
}

std::string Corvex::HexToString(std::string_view hexData) {
  // Two digits make one byte, so half the input is enough room. The string then shrinks to the
  // count HexPairsToBytes returns.
  std::string out(hexData.size() / 2, '\0');
  out.resize(HexPairsToBytes(hexData, out.data()));
  return out;
}

void Corvex::ToHex(int pCase, int pSpacer) {
  if (_DataEnd == 0) return;
  ReplaceKeepingTags(*this, StringToHex(UsedBytes(), _DataEnd, pCase));
  if (pSpacer != 0) InsertEvery(2, " ");
}

void Corvex::FromHex() {
  if (_DataEnd == 0) return;
  std::string bytes = HexToString(UsedBytes());
  if (bytes.empty()) {
    Free();
  } else {
    ReplaceKeepingTags(*this, bytes);
  }
}

void Corvex::ZeroXEncode() {
  const int n = _DataEnd;
  // Five bytes per input byte and the closing bracket; "[]" needs two.
  const size_t size = n > 0 ? static_cast<size_t>(n) * 5 + 1 : 2;
  char* out = static_cast<char*>(CorvexMalloc(size));
  if (out == nullptr) {
    ReportNoMemory(*this, "ZeroXEncode", size);
    return;
  }
  size_t w = 0;
  out[w++] = '[';
  for (int i = 0; i < n; ++i) {
    if (i > 0) out[w++] = ',';
    auto byte = static_cast<std::uint8_t>(Value.Address[i]);
    out[w++] = '0';
    out[w++] = 'x';
    out[w++] = kLowerHex[byte >> 4];
    out[w++] = kLowerHex[byte & 0x0F];
  }
  out[w++] = ']';
  // The loop reads the old value, so it is replaced only now. The finished buffer moves through
  // work into this object, and a failed allocation leaves the old value as it was.
  Corvex work;
  work._StealValue(out, static_cast<int>(w));
  _StealValue(work);
}

void Corvex::ZeroXDecode() {
  if (_DataEnd == 0 || Value.Address[0] != '[' || Value.Address[_DataEnd - 1] != ']') return;
  std::string digits;
  // Brackets, commas and "x" drop out but the 0 of "0x" stays, so "[0x41,0x42]" leaves "041042".
  for (char c : UsedBytes()) {
    if (HexDigitValue(static_cast<unsigned char>(c)) >= 0) digits.push_back(c);
  }
  std::string bytes;
  // Each group of three starts with the 0 of its "0x", which is stepped over. One or two digits
  // left at the end are ignored.
  for (size_t i = 0; i + 3 <= digits.size(); i += 3) {
    bytes.push_back(static_cast<char>(HexToByte(std::string_view(digits).substr(i + 1, 2))));
  }
  Corvex work(bytes);
  _StealValue(work);
}

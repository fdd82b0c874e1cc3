// Comparing values and texts.
#include <cstring>

#include "text/corvex.h"
#include "text/support/text_range.h"

using corvex_detail::EqualIgnoringCase;

bool Corvex::Equals(std::string_view pOtherValue, int pOptions) {
  // Byte lengths say nothing about equality across encodings: "é" is one byte in Windows-1252 and
  // two in UTF-8, so this goes first.
  if ((pOptions & 4) != 0) return _EqualsUnicode(pOtherValue, pOptions);
  int count = (pOptions & 1) != 0 ? ClipLen(pOtherValue) : static_cast<int>(pOtherValue.size());
  if (_DataEnd != count) return false;
  if (count == 0) return true;
  if ((pOptions & 8) != 0) {
    // The argument is cut to count, the length that was tested, so a clipped tail takes no part.
    return EqualIgnoringCase(UsedBytes(), pOtherValue.substr(0, static_cast<size_t>(count)));
  }
  return std::memcmp(Value.Address, pOtherValue.data(), static_cast<size_t>(count)) == 0;
}

bool Corvex::Equals(const Corvex& pOtherValue, int pOptions) {
  if ((pOptions & 4) != 0 && Encoding != pOtherValue.Encoding) return _EqualsUnicode(pOtherValue);
  if (_DataEnd != pOtherValue._DataEnd) return false;
  // The buffer address may be null at length 0, so neither comparison below may be reached.
  if (_DataEnd == 0) return true;
  if ((pOptions & 8) != 0 && (Encoding == kUtf8 || Encoding == kUtf16)) {
    return _EqualsUnicode(pOtherValue);
  }
  // Only values tagged neither UTF-8 nor UTF-16 get this far.
  if ((pOptions & 8) != 0) {
    return EqualIgnoringCase(UsedBytes(), pOtherValue.UsedBytes());
  }
  return std::memcmp(Value.Address, pOtherValue.Value.Address, static_cast<size_t>(_DataEnd)) == 0;
}

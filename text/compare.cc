// Comparing values and texts.
#include <cstring>

#include "text/corvex.h"

namespace {

// Folds only 'A' to 'Z', by adding 32, so 'K' (75) meets 'k' (107) while bytes above 127 must
// match exactly. Both pointers need count readable bytes.
bool EqualIgnoringAsciiCase(const char* a, const char* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool Corvex::Equals(std::string_view pOtherValue, int pOptions) {
  // Leaves before any length test, since equal texts in two encodings can differ in byte count.
  if ((pOptions & 4) != 0) return _EqualsUnicode(pOtherValue, pOptions);
  // Option 1 shortens only the argument; this value takes part with its full length.
  int count = (pOptions & 1) != 0 ? ClipLen(pOtherValue) : static_cast<int>(pOtherValue.size());
  if (_DataEnd != count) return false;
  // Two empty values are equal, and leaving here keeps a null buffer address away from memcmp.
  if (count == 0) return true;
  if ((pOptions & 8) != 0) {
    return EqualIgnoringAsciiCase(Value.Address, pOtherValue.data(), static_cast<size_t>(count));
  }
  return std::memcmp(Value.Address, pOtherValue.data(), static_cast<size_t>(count)) == 0;
}

bool Corvex::Equals(const Corvex& pOtherValue, int pOptions) {
  // Option 4 matters only when the encoding tags differ; equal tags go on to the length test.
  if ((pOptions & 4) != 0 && Encoding != pOtherValue.Encoding) return _EqualsUnicode(pOtherValue);
  if (_DataEnd != pOtherValue._DataEnd) return false;
  if (_DataEnd == 0) return true;
  if ((pOptions & 8) != 0 && (Encoding == kUtf8 || Encoding == kUtf16)) {
    return _EqualsUnicode(pOtherValue);
  }
  if ((pOptions & 8) != 0) {
    return EqualIgnoringAsciiCase(Value.Address, pOtherValue.Value.Address,
                                  static_cast<size_t>(_DataEnd));
  }
  return std::memcmp(Value.Address, pOtherValue.Value.Address, static_cast<size_t>(_DataEnd)) == 0;
}

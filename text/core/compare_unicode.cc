// Comparing values of different encodings: one side is converted to the other's encoding first.
#include <cstring>

#include "text/corvex.h"

namespace {

bool IsAnsi(const Corvex& value) {
  return value.Encoding != Corvex::kUtf8 && value.Encoding != Corvex::kUtf16;
}

bool SameBytes(const Corvex& a, const Corvex& b) {
  return a._DataEnd == b._DataEnd &&
         (a._DataEnd == 0 ||
          std::memcmp(a.Value.Address, b.Value.Address, static_cast<size_t>(a._DataEnd)) == 0);
}

}  // namespace

// An ANSI value is read in its own code page, so its non-ASCII characters compare as written.
bool Corvex::_EqualsUnicode(const Corvex& pOtherValue, int) {
  const Corvex* from = nullptr;
  const Corvex* to = nullptr;
  bool sameTag = Encoding == pOtherValue.Encoding || (IsAnsi(*this) && IsAnsi(pOtherValue));
  if (sameTag) {
    if (Encoding == kUtf16) return false;
    return SameBytes(*this, pOtherValue);
  }
  if (IsAnsi(*this) || (Encoding == kUtf8 && !IsAnsi(pOtherValue))) {
    from = this;
    to = &pOtherValue;
  } else {
    from = &pOtherValue;
    to = this;
  }
  Corvex work;
  work.SetValue(*from);
  if (work.ToUnicode(to->Encoding, from->CodePage) == 0) return false;
  return SameBytes(work, *to);
}

bool Corvex::_EqualsUnicode(std::string_view otherValue, int pOptions) {
  Corvex work;
  work.SetValue(otherValue, (pOptions & 1) != 0 ? 1 : 0);
  work.Encoding = kAnsi;
  return _EqualsUnicode(work);
}

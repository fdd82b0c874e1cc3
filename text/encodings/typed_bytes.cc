// Typed byte copies: the memory image of a typed variable into a buffer or the value and back.
// Numbers are stored little-endian, as the machine holds them.
#include <algorithm>
#include <cstring>

#include "text/corvex.h"

namespace {

// The part of a text from the 1-based offset on (below 1 counts as 1).
std::string_view From(std::string_view text, int offset) {
  // Offsets are 1-based and clamped: 3 gives start 2, while 1, 0 and -5 all give start 0.
  size_t start = static_cast<size_t>(std::max(offset, 1) - 1);
  // The size test comes first because substr throws when the start lies beyond the end; an offset
  // past the text gives an empty view instead.
  return start < text.size() ? text.substr(start) : std::string_view{};
}

// The write is all or nothing. Four bytes at offset 5 of an 8-byte buffer fit exactly (4 + 4 = 8);
// at offset 6 they would need 9, so the buffer stays untouched and the caller gets no signal.
// Bytes outside the written range keep their content.
void PutBytes(const void* bytes, size_t width, std::span<char> dest, int offset) {
  size_t start = static_cast<size_t>(std::max(offset, 1) - 1);
  if (start + width > dest.size()) return;
  std::memcpy(dest.data() + start, bytes, width);
}

// Missing bytes of the source are spaces.
template <typename T>
void TakeBytes(std::string_view src, T& dest, int offset) {
  char bytes[sizeof(T)];
  // Padding goes in first, so a short or empty source still gives every byte of the result a
  // defined value. A 4-byte integer read from "AB" has the bytes 41 42 20 20, which is 0x20204241
  // and not 0x4241.
  std::memset(bytes, ' ', sizeof bytes);
  std::string_view part = From(src, offset);
  if (!part.empty()) std::memcpy(bytes, part.data(), std::min(part.size(), sizeof bytes));
  // The bytes are copied, not read through a cast pointer, since the source may start at an
  // address that is not aligned for T.
  std::memcpy(&dest, bytes, sizeof bytes);
}

// Overload resolution on T picks the matching FromBytes, so numbers, decimals and texts share this
// one guard. An empty value leaves the destination as it was, whereas calling FromBytes directly
// with an empty source overwrites it.
template <typename T>
void TakeValueBytes(Corvex& self, T& dest, int offset) {
  if (self._DataEnd > 0) self.FromBytes(self.UsedBytes(), dest, offset);
}

// The view points at the decimal's own bytes without copying them, so it must not outlive the
// storage behind the reference.
std::string_view DecimalBytes(runtime::DecimalRef decimal) {
  return std::string_view(reinterpret_cast<const char*>(decimal.bytes.data()),
                          decimal.bytes.size());
}

}  // namespace

// For the numeric overloads the static type of the argument decides how many bytes are written,
// and the offset is a position in the destination. A caller that needs two bytes must pass a
// 16-bit variable, because an int selects the 4-byte overload.
void Corvex::ToBytes(std::uint8_t pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}
void Corvex::ToBytes(std::int16_t pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}
void Corvex::ToBytes(std::uint16_t pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}
void Corvex::ToBytes(std::int32_t pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}
void Corvex::ToBytes(std::uint32_t pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}
void Corvex::ToBytes(float pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}
void Corvex::ToBytes(double pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(&pSrc, sizeof pSrc, pDest, pOffset);
}

// The width is the decimal's own byte count, known only at run time. Its bytes are copied as they
// stand, with no conversion to another number format.
void Corvex::ToBytes(runtime::DecimalRef pSrc, std::span<char> pDest, int pOffset) {
  PutBytes(pSrc.bytes.data(), pSrc.bytes.size(), pDest, pOffset);
}

// Text kinds: the offset applies to the source; the buffer is filled like a fixed-length text.
void Corvex::ToBytes(runtime::StringRef pSrc, std::span<char> pDest, int pOffset) {
  // With "ABCDE" and offset 3, the text stored is "CDE", placed from the start of the buffer. An
  // offset past the end stores an empty text.
  runtime::Store(runtime::StringRef{pDest}, From(runtime::Text(pSrc), pOffset));
}
void Corvex::ToBytes(runtime::CStringRef pSrc, std::span<char> pDest, int pOffset) {
  runtime::Store(runtime::StringRef{pDest}, From(runtime::Text(pSrc), pOffset));
}
void Corvex::ToBytes(runtime::PStringRef pSrc, std::span<char> pDest, int pOffset) {
  runtime::Store(runtime::StringRef{pDest}, From(runtime::Text(pSrc), pOffset));
}

// In this direction the offset is a position in the source for numbers and texts alike. The
// destination is always overwritten, even when the offset lies past the end.
void Corvex::FromBytes(std::string_view pSrc, std::uint8_t& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}
void Corvex::FromBytes(std::string_view pSrc, std::int16_t& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}
void Corvex::FromBytes(std::string_view pSrc, std::uint16_t& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}
void Corvex::FromBytes(std::string_view pSrc, std::int32_t& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}
void Corvex::FromBytes(std::string_view pSrc, std::uint32_t& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}
void Corvex::FromBytes(std::string_view pSrc, float& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}
void Corvex::FromBytes(std::string_view pSrc, double& pDest, int pOffset) {
  TakeBytes(pSrc, pDest, pOffset);
}

// A decimal that the source cannot fill becomes 0.
void Corvex::FromBytes(std::string_view pSrc, runtime::DecimalRef pDest, int pOffset) {
  std::string_view part = From(pSrc, pOffset);
  // Decimals don't take part of their bytes and pad the rest with spaces as the numeric types do:
  // when 4 bytes remain for a 5-byte decimal, all 5 become zero.
  if (part.size() < pDest.bytes.size()) {
    std::fill(pDest.bytes.begin(), pDest.bytes.end(), std::uint8_t{0});
  } else {
    // Source bytes beyond the decimal's width are ignored.
    std::memcpy(pDest.bytes.data(), part.data(), pDest.bytes.size());
  }
}

// The three text overloads leave fitting the text to the destination's kind to Store; only the
// starting point is chosen here.
void Corvex::FromBytes(std::string_view pSrc, runtime::StringRef pDest, int pOffset) {
  runtime::Store(pDest, From(pSrc, pOffset));
}
void Corvex::FromBytes(std::string_view pSrc, runtime::CStringRef pDest, int pOffset) {
  runtime::Store(pDest, From(pSrc, pOffset));
}
void Corvex::FromBytes(std::string_view pSrc, runtime::PStringRef pDest, int pOffset) {
  runtime::Store(pDest, From(pSrc, pOffset));
}

// Each of these reads from the value in use and doesn't change it. A caller that must tell an
// empty value from a real result should preset the destination, since nothing is written then.
void Corvex::GetBytes(std::uint8_t& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
void Corvex::GetBytes(std::int16_t& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
void Corvex::GetBytes(std::uint16_t& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
void Corvex::GetBytes(std::int32_t& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
void Corvex::GetBytes(std::uint32_t& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
void Corvex::GetBytes(float& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
void Corvex::GetBytes(double& pDest, int pOffset) { TakeValueBytes(*this, pDest, pOffset); }
// The reference types are passed by value, yet the bytes land in the variable they refer to.
void Corvex::GetBytes(runtime::DecimalRef pDest, int pOffset) {
  TakeValueBytes(*this, pDest, pOffset);
}
void Corvex::GetBytes(runtime::StringRef pDest, int pOffset) {
  TakeValueBytes(*this, pDest, pOffset);
}
void Corvex::GetBytes(runtime::CStringRef pDest, int pOffset) {
  TakeValueBytes(*this, pDest, pOffset);
}
void Corvex::GetBytes(runtime::PStringRef pDest, int pOffset) {
  TakeValueBytes(*this, pDest, pOffset);
}

// The new value is exactly as long as the parameter's type, 1 to 8 bytes for these numbers, and
// holds its memory image, not its digits as text.
void Corvex::SetBytes(std::uint8_t pVal) { SetValueByAddress(&pVal, sizeof pVal); }
void Corvex::SetBytes(std::int16_t pVal) { SetValueByAddress(&pVal, sizeof pVal); }
void Corvex::SetBytes(std::uint16_t pVal) { SetValueByAddress(&pVal, sizeof pVal); }
void Corvex::SetBytes(std::int32_t pVal) { SetValueByAddress(&pVal, sizeof pVal); }
void Corvex::SetBytes(std::uint32_t pVal) { SetValueByAddress(&pVal, sizeof pVal); }
void Corvex::SetBytes(float pVal) { SetValueByAddress(&pVal, sizeof pVal); }
void Corvex::SetBytes(double pVal) { SetValueByAddress(&pVal, sizeof pVal); }
// Decimals and texts have no fixed size, so they pass through SetValue with the length their view
// carries.
void Corvex::SetBytes(runtime::DecimalRef pSrc) { SetValue(DecimalBytes(pSrc)); }
void Corvex::SetBytes(runtime::StringRef pSrc) { SetValue(runtime::Text(pSrc)); }
void Corvex::SetBytes(runtime::CStringRef pSrc) { SetValue(runtime::Text(pSrc)); }
void Corvex::SetBytes(runtime::PStringRef pSrc) { SetValue(runtime::Text(pSrc)); }

int Corvex::StrCpy(std::string_view pIn, std::span<char> pOut, int pClip) {
  // The length is taken before the copy because the result reports what the source needed, not
  // what was stored.
  int length = pClip != 0 ? ClipLen(pIn) : static_cast<int>(pIn.size());
  // An output without room gives -1 even when the input is empty.
  if (pOut.empty()) return -1;
  runtime::Store(runtime::StringRef{pOut}, pIn.substr(0, static_cast<size_t>(length)));
  // Copying 5 characters into a 3-byte output returns 5, so the caller learns the size needed; 3
  // characters into 3 bytes fit and return 0.
  return length > static_cast<int>(pOut.size()) ? length : 0;
}

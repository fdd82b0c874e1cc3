// Single ASN.1 BER tag-length-value elements: building them and reading one at a position.
#include <cstdint>
#include <cstring>
#include <string>

#include "text/corvex.h"

namespace {

constexpr unsigned char kIndefiniteLength = 0x80;
constexpr unsigned char kLongForm4 = 0x84;

// The length octets: the short form below 128, otherwise 0x84 and four bytes.
std::string LengthOctets(int length) {
  if (length < 128) return std::string(1, static_cast<char>(length));
  auto bits = static_cast<std::uint32_t>(length);
  return {static_cast<char>(kLongForm4), static_cast<char>(bits >> 24),
          static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
}

// The fewest two's-complement bytes that hold `number`, most significant first.
std::string MinimalTwosComplement(std::int32_t number) {
  auto bits = static_cast<std::uint32_t>(number);
  int count = 4;
  while (count > 1) {
    auto top = static_cast<std::uint8_t>(bits >> (8 * (count - 1)));
    auto next = static_cast<std::uint8_t>(bits >> (8 * (count - 2)));
    bool redundant = (top == 0x00 && (next & 0x80) == 0) || (top == 0xFF && (next & 0x80) != 0);
    if (!redundant) break;
    --count;
  }
  std::string bytes;
  for (int i = count - 1; i >= 0; --i) bytes += static_cast<char>(bits >> (8 * i));
  return bytes;
}

struct Element {
  int contentStart = 0;  // 0-based
  int contentLength = 0;
  int next = 0;  // 1-based position after the element
};

// Reads the length octets at `at` (0-based) of `bytes`; false when they are malformed or cut off.
bool ReadLength(std::string_view bytes, int at, Element& element) {
  int size = static_cast<int>(bytes.size());
  if (at >= size) return false;
  auto first = static_cast<unsigned char>(bytes[at++]);
  std::uint32_t length = first;
  if (first == kIndefiniteLength) {
    std::size_t end = bytes.find(std::string_view("\0\0", 2), static_cast<std::size_t>(at));
    if (end == std::string_view::npos) return false;
    element = {at, static_cast<int>(end) - at, static_cast<int>(end) + 3};
    return true;
  }
  if (first > kIndefiniteLength) {
    int count = first & 0x7F;
    if (count > 4 || count > size - at) return false;
    length = 0;
    for (int i = 0; i < count; ++i)
      length = (length << 8) | static_cast<unsigned char>(bytes[at++]);
  }
  element.contentStart = at;
  bool fits = length <= static_cast<std::uint32_t>(size - at);
  element.contentLength = fits ? static_cast<int>(length) : 0;
  element.next = fits ? at + static_cast<int>(length) + 1 : 0;
  return true;
}

}  // namespace

void Corvex::AsnEncodeNumber(std::string_view pType, std::int32_t pValue) {
  SetValue(MinimalTwosComplement(pValue));
  AsnEncode(pType);
}

void Corvex::AsnEncode(std::string_view pType, std::string_view pValue) {
  if (pValue.data() != nullptr) SetValue(pValue);
  std::string header(pType);
  header += LengthOctets(_DataEnd);
  Prepend(header);
}

int Corvex::AsnDecode(int& pPos, Corvex& rAsnValue, std::string* rAsnType) {
  if (pPos < 1) pPos = 1;
  std::string_view bytes = UsedBytes();
  if (pPos > _DataEnd) {
    rAsnValue.Free();
    return 1;
  }
  if (rAsnType != nullptr) {
    std::size_t width = rAsnType->empty() ? 1 : rAsnType->size();
    rAsnType->assign(width, ' ');
    (*rAsnType)[0] = bytes[static_cast<std::size_t>(pPos - 1)];
  }
  Element element;
  // A malformed or cut-off length leaves the position at the tag.
  if (!ReadLength(bytes, pPos, element)) {
    rAsnValue.Free();
    return 1;
  }
  if (element.next == 0) {  // the content runs past the end
    pPos = element.contentStart + 1;
    rAsnValue.Free();
    return 1;
  }
  pPos = element.next;
  rAsnValue.SetValueByAddress(Value.Address + element.contentStart, element.contentLength);
  return 0;
}

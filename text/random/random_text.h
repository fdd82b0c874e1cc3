// Random text by alphabet flags, shared by the generator-backed and the system-backed forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Corvex;

namespace corvex_detail {

// Empties the value and gives it `length` bytes to fill; false when `length` is below 1 or the
// bytes could not be had (reported).
bool SizeForRandom(Corvex& s, int length);

// Capitals (or GCAT), small letters, digits, symbols, a leading space, hex digits (alone), then
// the caller's own characters; at most 255, capitals when nothing was chosen.
std::string BuildAlphabet(int flags, std::string_view own);

// Fills `out` by the flags with numbers from `source` (anything with Below(range)).
template <typename Source>
void FillRandom(char* out, int length, int flags, std::string_view own, Source& source) {
  int at = 0;
  if ((flags & 8) != 0) out[at++] = static_cast<char>('A' + source.Below(26));
  if ((flags & 0x80) != 0) {
    for (; at < length; ++at) out[at] = static_cast<char>(source.Below(256));
    return;
  }
  if ((flags & 0x100) != 0) {
    for (; at < length; ++at) out[at] = static_cast<char>(source.Below(255) + 1);
    return;
  }
  const std::string alphabet = BuildAlphabet(flags, own);
  const auto size = static_cast<std::uint32_t>(alphabet.size());
  for (; at < length; ++at) out[at] = alphabet[source.Below(size)];
}

}  // namespace corvex_detail

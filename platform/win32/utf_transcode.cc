/*
 * Converts between UTF-8 and UTF-16 in one forward pass. Each public call picks a template
 * instance by whether `out` is null; counting and writing share their control flow, so a count
 * pass gives exactly the room that a writing pass over the same input needs. ASCII runs go through
 * in blocks, and ill-formed input either ends the pass or becomes U+FFFD. No terminator is added,
 * and the two buffers must not overlap.
 */
#include "platform/win32/utf_transcode.h"

#include <cstdint>
#include <cstring>

namespace win32 {
namespace {

constexpr WCHAR kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes of an all-ASCII 8-byte word.
bool AllAscii(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

// Four UTF-16 units below 0x80.
bool AllAsciiUnits(const WCHAR* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  // The mask repeats for each unit, so byte order makes no difference: 0x0041 passes, 0x0080 and
  // 0x0100 do not.
  return (word & 0xFF80FF80FF80FF80ULL) == 0;
}

// The allowed range of the second byte after lead `b`, and the sequence length (0: bad lead).
struct Lead {
  int length;
  unsigned char low, high;
};

// The narrowed second-byte ranges keep out overlong forms (after E0 and F0), surrogates (after ED)
// and values above U+10FFFF (after F4). ED must be tested before the E1 to EF range, which would
// let it take A0 to BF. C0, C1 and F5 upwards start no sequence and get length 0.
Lead LeadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// A byte yields at most one unit, so room for `length` units is enough for any input.
template <bool kWrite>
TranscodeResult Decode(const unsigned char* __restrict in, std::size_t length,
                       WCHAR* __restrict out, bool stop_on_invalid) {
  TranscodeResult result;
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < length) {
    unsigned char b = in[i];
    if (b < 0x80) {
      while (i + 8 <= length && AllAscii(reinterpret_cast<const char*>(in + i))) {
        if constexpr (kWrite) {
          for (int k = 0; k < 8; ++k) out[n + k] = in[i + k];
        }
        i += 8;
        n += 8;
      }
      while (i < length && in[i] < 0x80) {
        if constexpr (kWrite) out[n] = in[i];
        ++i;
        ++n;
      }
      continue;
    }
    // The common well-formed two- and three-byte forms first.
    if (b >= 0xC2 && b <= 0xDF && i + 1 < length && IsContinuation(in[i + 1])) {
      if constexpr (kWrite) out[n] = static_cast<WCHAR>(((b & 0x1F) << 6) | (in[i + 1] & 0x3F));
      i += 2;
      ++n;
      continue;
    }
    // A bad or cut-off sequence is not rejected here but falls through to the check below, which
    // finds how many bytes one replacement covers.
    if ((b & 0xF0) == 0xE0 && i + 2 < length && IsContinuation(in[i + 2])) {
      unsigned char c = in[i + 1];
      bool second = b == 0xE0   ? c >= 0xA0 && c <= 0xBF
                    : b == 0xED ? c >= 0x80 && c <= 0x9F
                                : IsContinuation(c);
      if (second) {
        if constexpr (kWrite) {
          out[n] = static_cast<WCHAR>(((b & 0x0F) << 12) | ((c & 0x3F) << 6) | (in[i + 2] & 0x3F));
        }
        i += 3;
        ++n;
        continue;
      }
    }
    Lead lead = LeadOf(b);
    std::size_t taken = 1;
    bool good = lead.length != 0;
    if (good) {
      // Well-formed prefix: the second byte in the lead's range, the others continuation bytes.
      while (taken < static_cast<std::size_t>(lead.length) && i + taken < length) {
        unsigned char c = in[i + taken];
        bool fits = taken == 1 ? (c >= lead.low && c <= lead.high) : IsContinuation(c);
        if (!fits) break;
        ++taken;
      }
      good = taken == static_cast<std::size_t>(lead.length);
    }
    if (!good) {
      result.invalid = true;
      if (stop_on_invalid) break;
      if constexpr (kWrite) out[n] = kReplacement;
      ++n;
      // Skips only the accepted prefix, so the byte that broke the sequence is read afresh: E2 82
      // 41 gives U+FFFD and then 0x41, while ED A0 80 gives three U+FFFD.
      i += taken;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x0F for length 3, 0x07 for length 4.
    std::uint32_t cp = b & (0x7F >> lead.length);
    for (std::size_t k = 1; k < taken; ++k) cp = (cp << 6) | (in[i + k] & 0x3F);
    if (cp >= 0x10000) {
      if constexpr (kWrite) {
        // F0 9F 98 80 decodes to 0x1F600; less 0x10000 that is 0xF600, which splits into D83D
        // DE00.
        cp -= 0x10000;
        out[n] = static_cast<WCHAR>(0xD800 + (cp >> 10));
        out[n + 1] = static_cast<WCHAR>(0xDC00 + (cp & 0x3FF));
      }
      n += 2;
    } else {
      if constexpr (kWrite) out[n] = static_cast<WCHAR>(cp);
      ++n;
    }
    i += taken;
  }
  result.units = n;
  return result;
}

// A unit yields at most three bytes, since a surrogate pair takes four for its two units.
template <bool kWrite>
TranscodeResult Encode(const WCHAR* __restrict in, std::size_t length, char* __restrict out,
                       bool stop_on_invalid) {
  TranscodeResult result;
  std::size_t n = 0;
  for (std::size_t i = 0; i < length; ++i) {
    while (i + 4 <= length && AllAsciiUnits(in + i)) {
      if constexpr (kWrite) {
        for (int k = 0; k < 4; ++k) out[n + k] = static_cast<char>(in[i + k]);
      }
      i += 4;
      n += 4;
    }
    // The block loop may have used up the input, and in[i] would then lie past its end.
    if (i >= length) break;
    std::uint32_t u = in[i];
    if (u < 0x80) {
      if constexpr (kWrite) out[n] = static_cast<char>(u);
      ++n;
      continue;
    }
    if (u < 0x800) {
      if constexpr (kWrite) {
        out[n] = static_cast<char>(0xC0 | (u >> 6));
        out[n + 1] = static_cast<char>(0x80 | (u & 0x3F));
      }
      n += 2;
      continue;
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      bool paired = u <= 0xDBFF && i + 1 < length && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF;
      if (paired) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
        std::uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (in[i + 1] - 0xDC00);
        if constexpr (kWrite) {
          out[n] = static_cast<char>(0xF0 | (cp >> 18));
          out[n + 1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
          out[n + 2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
          out[n + 3] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        n += 4;
        ++i;
        continue;
      }
      result.invalid = true;
      if (stop_on_invalid) break;
      // Goes on to the three-byte form, so an unpaired surrogate comes out as EF BF BD.
      u = kReplacement;
    }
    if constexpr (kWrite) {
      out[n] = static_cast<char>(0xE0 | (u >> 12));
      out[n + 1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out[n + 2] = static_cast<char>(0x80 | (u & 0x3F));
    }
    n += 3;
  }
  result.units = n;
  return result;
}

}  // namespace

TranscodeResult Utf8ToUtf16(const char* in, std::size_t length, WCHAR* out, bool stop_on_invalid) {
  auto bytes = reinterpret_cast<const unsigned char*>(in);
  return out != nullptr ? Decode<true>(bytes, length, out, stop_on_invalid)
                        : Decode<false>(bytes, length, nullptr, stop_on_invalid);
}

TranscodeResult Utf16ToUtf8(const WCHAR* in, std::size_t length, char* out, bool stop_on_invalid) {
  return out != nullptr ? Encode<true>(in, length, out, stop_on_invalid)
                        : Encode<false>(in, length, nullptr, stop_on_invalid);
}

}  // namespace win32

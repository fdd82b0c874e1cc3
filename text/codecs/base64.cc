// Base64 (RFC 4648): the standard and URL-safe alphabets, with lines of 76 characters.
#include <climits>
#include <cstring>
#include <string>

#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/no_memory.h"

namespace {

constexpr int kLineChars = 76;
// A line is 19 whole groups, 57 input bytes, so a break never falls inside a group.
constexpr int kGroupsPerLine = kLineChars / 4;

// Each 12-bit value as its two digits, so a group of three bytes takes two lookups.
struct EncodeTable {
  char pairs[4096 * 2];
};

constexpr EncodeTable MakeEncodeTable(const char* digits) {
  EncodeTable t{};
  for (int v = 0; v < 4096; ++v) {
    // The high six bits pick the first digit and the low six the second: "Man" is 0x4D616E, its
    // upper half 0x4D6 splits into 19 and 22, giving "TW", and the lower half gives "Fu".
    t.pairs[2 * v] = digits[v >> 6];
    t.pairs[2 * v + 1] = digits[v & 63];
  }
  return t;
}

constexpr char kStandardDigits[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafeDigits[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr EncodeTable kStandard = MakeEncodeTable(kStandardDigits);
constexpr EncodeTable kUrlSafe = MakeEncodeTable(kUrlSafeDigits);

constexpr std::uint8_t kPad = 64;
constexpr std::uint8_t kSkip = 255;
// Bit 24 lies just above the 24 bits that four digits can fill, so it survives the ORs and one
// comparison finds a non-digit in any of the four places.
constexpr std::uint32_t kNotDigit = 1u << 24;

// Digit values of both alphabets at once; "=" is a pad, everything else is skipped. The four
// shifted tables let a whole group of digits be tested and joined with three ORs.
struct DecodeTable {
  std::uint8_t value[256];
  std::uint32_t shifted[4][256];
};

constexpr DecodeTable MakeDecodeTable() {
  DecodeTable t{};
  for (int c = 0; c < 256; ++c) t.value[c] = kSkip;
  for (int v = 0; v < 64; ++v) {
    t.value[static_cast<unsigned char>(kStandardDigits[v])] = static_cast<std::uint8_t>(v);
    // The alphabets agree on values 0 to 61, so this second store adds only "-" as 62 and "_" as
    // 63 beside "+" and "/".
    t.value[static_cast<unsigned char>(kUrlSafeDigits[v])] = static_cast<std::uint8_t>(v);
  }
  t.value[static_cast<unsigned char>('=')] = kPad;
  for (int c = 0; c < 256; ++c) {
    for (int k = 0; k < 4; ++k) {
      // A pad is 64 and so counts as a non-digit here, which sends groups with "=" to the slower
      // path of Base64Decode.
      t.shifted[k][c] =
          t.value[c] < 64 ? static_cast<std::uint32_t>(t.value[c]) << (18 - 6 * k) : kNotDigit;
    }
  }
  return t;
}

constexpr DecodeTable kDecode = MakeDecodeTable();

// Characters of the encoded form of `n` bytes, line breaks included.
std::size_t EncodedLength(std::size_t n, bool wrap) {
  std::size_t chars = 4 * ((n + 2) / 3);
  // Breaks stand only between lines, hence the minus one: 57 bytes give 76 characters and no
  // break, 58 give 80 and one break, 82 in all. EncodeAll and EncodeInPlace must place breaks by
  // the same rule.
  if (wrap && chars > 0) chars += 2 * ((chars - 1) / kLineChars);
  return chars;
}

inline void EncodeGroup(const unsigned char* in, const EncodeTable& table, char* out) {
  std::uint32_t v =
      static_cast<std::uint32_t>(in[0]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
  std::memcpy(out, table.pairs + 2 * (v >> 12), 2);
  std::memcpy(out + 2, table.pairs + 2 * (v & 0xFFF), 2);
}

// Writes the whole encoded form; `out` has room for EncodedLength(n, wrap) characters.
void EncodeAll(const unsigned char* in, std::size_t n, bool wrap, const EncodeTable& table,
               char* out) {
  std::size_t groups = n / 3;
  std::size_t lineGroups = wrap ? kGroupsPerLine : groups;
  std::size_t done = 0;
  while (done < groups) {
    std::size_t count = groups - done < lineGroups ? groups - done : lineGroups;
    for (std::size_t g = 0; g < count; ++g, in += 3, out += 4) EncodeGroup(in, table, out);
    done += count;
    // A partial group still to come also counts as more text, so a full line before it gets its
    // break.
    bool more = done < groups || n % 3 != 0;
    if (wrap && count == lineGroups && more) {
      out[0] = '\r';
      out[1] = '\n';
      out += 2;
    }
  }
  std::size_t rest = n % 3;
  if (rest == 0) return;
  // EncodeGroup reads three bytes, so the missing ones are filled with zero and their digits then
  // replaced by pads: "M" first becomes "TQAA", then "TQ==".
  unsigned char last[3] = {in[0], rest == 2 ? in[1] : static_cast<unsigned char>(0), 0};
  EncodeGroup(last, table, out);
  out[3] = '=';
  if (rest == 1) out[2] = '=';
}

// Encodes the first `n` bytes of `buffer` over themselves, from the end backwards: each group's
// text lands at or after its own bytes and after every group still to be read. `buffer` holds
// EncodedLength(n, wrap) bytes.
void EncodeInPlace(char* buffer, std::size_t n, bool wrap, const EncodeTable& table) {
  const auto* in = reinterpret_cast<const unsigned char*>(buffer);
  std::size_t groups = n / 3;
  std::size_t rest = n % 3;
  std::size_t allGroups = groups + (rest != 0 ? 1 : 0);
  // Writing starts at the end of the text and `out` only moves down, so the total length must be
  // exact for the first group to land at the start of the buffer.
  char* out = buffer + EncodedLength(n, wrap);
  auto breakAfter = [&](std::size_t g) {
    // Going backwards, the break that follows group g is written before the group itself. With 20
    // groups only g = 18 gets one; with 19 none does.
    if (wrap && (g + 1) % kGroupsPerLine == 0 && g + 1 < allGroups) {
      out -= 2;
      out[0] = '\r';
      out[1] = '\n';
    }
  };
  // The partial group is last in the text, and its bytes must be read before the text of earlier
  // groups covers them.
  if (rest != 0) {
    unsigned char last[3] = {in[3 * groups],
                             rest == 2 ? in[3 * groups + 1] : static_cast<unsigned char>(0), 0};
    out -= 4;
    EncodeGroup(last, table, out);
    out[3] = '=';
    if (rest == 1) out[2] = '=';
  }
  for (std::size_t g = groups; g-- > 0;) {
    breakAfter(g);
    // The text of a group can cover its own bytes: group 0 reads bytes 0 to 2 and writes 0 to 3.
    unsigned char group[3] = {in[3 * g], in[3 * g + 1], in[3 * g + 2]};
    out -= 4;
    EncodeGroup(group, table, out);
  }
}

}  // namespace

// `pLen` is the number of bytes to encode on entry and the number of characters stored on return.
// An empty value answers 0 and a missing buffer 1, both leaving `pLen` as it was.
int Corvex::Base64Encode(CorvexBuffer pText, int& pLen) {
  if (_DataEnd == 0) return 0;
  if (pText.Address == nullptr || pText.Size <= 0) return 1;
  if (pLen < 1 || pLen > _DataEnd) pLen = _DataEnd;
  const auto* in = reinterpret_cast<const unsigned char*>(Value.Address);
  const std::size_t n = static_cast<std::size_t>(pLen);
  const bool wrap = Base64NoWrap == 0;
  const EncodeTable& table = Base64UrlSafe == 1 ? kUrlSafe : kStandard;
  const std::size_t expected = EncodedLength(n, wrap);
  const std::size_t room = static_cast<std::size_t>(pText.Size);
  if (expected <= room) {
    EncodeAll(in, n, wrap, table, pText.Address);
    pLen = static_cast<int>(expected);
    return 0;
  }
  // Too small: as much as fits, never half a line break.
  std::string whole(expected, ' ');
  EncodeAll(in, n, wrap, table, whole.data());
  std::size_t written = room;
  // `room` is at least 1 and below `expected`, so the index is valid. With room for 77 characters
  // the last one is the CR of the first break, and 76 are kept.
  if (whole[written - 1] == '\r') --written;
  std::memcpy(pText.Address, whole.data(), written);
  pLen = static_cast<int>(written);
  ErrorTrap("Base64Encode",
            "The passed string of length " + std::to_string(pText.Size) +
                " was not large enough to hold Base64 encoded data of length " +
                std::to_string(expected) + ". The data has been truncated to " +
                std::to_string(written) + ".",
            1);
  return 1;
}

// Bit 1 of the options turns line breaks off, bit 2 drops the trailing pads, and bit 4 picks the
// URL-safe alphabet and also turns breaks off. Base64NoWrap is changed only for the duration of
// the call, while Base64UrlSafe keeps the new choice.
int Corvex::Base64Encode(int pOptions) {
  if (_DataEnd == 0) return 0;
  if (Base64 == 1) {
    Trace("Base64Encode: String is Already base 64 encoded : base64 property is true");
    return 1;  // the caller must learn that nothing was encoded
  }
  const std::uint8_t savedNoWrap = Base64NoWrap;
  if ((pOptions & 5) != 0) Base64NoWrap = 1;
  Base64UrlSafe = (pOptions & 4) != 0 ? 1 : 0;
  const std::size_t n = static_cast<std::size_t>(_DataEnd);
  const std::size_t size = EncodedLength(n, Base64NoWrap == 0);
  if (size <= INT_MAX) SetLength(static_cast<int>(size));
  // Success is judged by the length reached. A size above INT_MAX skips SetLength and ends up here
  // too, since the encoded size is always larger than `n`.
  if (static_cast<std::size_t>(_DataEnd) != size) {
    SetLength(static_cast<int>(n));
    corvex_detail::ReportNoMemory(*this, "Base64Encode", size);
    Base64NoWrap = savedNoWrap;
    return 1;  // nothing was encoded
  }
  EncodeInPlace(Value.Address, n, Base64NoWrap == 0, Base64UrlSafe == 1 ? kUrlSafe : kStandard);
  if ((pOptions & 2) != 0) {
    // Only the last two characters can be pads: "TQ==" loses two and "TWE=" one.
    int pads = _DataEnd > 1 && Value.Address[_DataEnd - 2] == '=' ? 2 : 0;
    if (pads == 0 && Value.Address[_DataEnd - 1] == '=') pads = 1;
    if (pads > 0) SetLength(_DataEnd - pads);
  }
  // This mark makes a second call answer 1 instead of encoding twice; Base64Decode() clears it.
  Base64 = 1;
  Base64NoWrap = savedNoWrap;
  return 0;
}

// Both alphabets are accepted whatever Base64UrlSafe says. Without a usable buffer `room` is 0, so
// nothing is written, but the groups are still counted and any decoded data is reported as
// truncated.
int Corvex::Base64Decode(CorvexBuffer pText, int& pLen) {
  const std::size_t room =
      pText.Address != nullptr && pText.Size > 0 ? static_cast<std::size_t>(pText.Size) : 0;
  if (pLen < 1 || pLen > _DataEnd) pLen = _DataEnd;
  const auto* in = reinterpret_cast<const unsigned char*>(Value.Address);
  const std::size_t n = static_cast<std::size_t>(pLen);
  auto* out = reinterpret_cast<unsigned char*>(pText.Address);

  std::size_t i = 0;
  std::size_t w = 0;
  std::size_t groups = 0;
  int pads = 0;
  std::uint32_t group = 0;
  int digits = 0;
  auto emit = [&](std::uint32_t v) {
    // A padded group also writes three bytes when they fit, so "TQ==" stores "M" and two zeros
    // although `pLen` becomes 1. Past the room `w` still advances, which keeps later groups from
    // being written.
    if (w + 3 <= room) {
      out[w] = static_cast<unsigned char>(v >> 16);
      out[w + 1] = static_cast<unsigned char>(v >> 8);
      out[w + 2] = static_cast<unsigned char>(v);
    } else {
      for (int k = 0; k < 3 && w + static_cast<std::size_t>(k) < room; ++k) {
        out[w + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (16 - 8 * k));
      }
    }
    w += 3;
    ++groups;
  };
  while (i < n) {
    if (digits == 0) {
      // Whole groups of four digits, the common case.
      while (i + 4 <= n) {
        std::uint32_t v = kDecode.shifted[0][in[i]] | kDecode.shifted[1][in[i + 1]] |
                          kDecode.shifted[2][in[i + 2]] | kDecode.shifted[3][in[i + 3]];
        // `i` has not moved, so the loop below reads these four characters again one at a time.
        if (v >= kNotDigit) break;
        emit(v);
        i += 4;
      }
      if (i >= n) break;
    }
    std::uint8_t d = kDecode.value[in[i++]];
    // A skipped character leaves `digits` alone, so a group may continue across a line break.
    if (d == kSkip) continue;
    if (d == kPad) {
      d = 0;
      // The cap keeps the subtraction at the end from going below zero, as a pad is also a digit
      // of some group and each group counts three bytes.
      if (pads < 2) ++pads;
    }
    group = group << 6 | d;
    if (++digits == 4) {
      emit(group);
      group = 0;
      digits = 0;
    }
  }
  // Text without its pads is completed as if they were there: "TWE" gets one zero digit and one
  // pad and gives the two bytes "Ma".
  if (digits > 0) {
    for (; digits < 4; ++digits) {
      group <<= 6;
      if (pads < 2) ++pads;
    }
    emit(group);
  }
  std::size_t decoded = 3 * groups - static_cast<std::size_t>(pads);
  // The test uses `decoded`, not `w`: "TQ==" into one byte of room moves `w` to 3 but fits.
  if (decoded > room) {
    ErrorTrap("Base64Decode",
              "The passed string of length " + std::to_string(room) +
                  " was not large enough to hold the Base64 decoded data of "
                  "length " +
                  std::to_string(decoded) + ". The data has been truncated.",
              1);
    pLen = static_cast<int>(room);
    return 1;
  }
  pLen = static_cast<int>(decoded);
  return 0;
}

// Decodes in place: the bytes written never overtake the digits still to be read.
int Corvex::Base64Decode() {
  int answer = 0;
  if (_DataEnd > 0) {
    int length = _DataEnd;
    // The value is its own target, and `length` comes back as the decoded count, or the room if
    // truncated.
    answer = Base64Decode(Value, length);
    SetLength(length);
  }
  Base64 = 0;
  return answer;
}

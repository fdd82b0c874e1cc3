// Base32 (RFC 4648): the standard and extended-hex alphabets, or one of the caller's.
#include <climits>
#include <string>

#include "platform/runtime/case.h"
#include "text/codecs/byte_rewrite.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/argument_text.h"

namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567=";
constexpr std::string_view kExtendedHex = "0123456789ABCDEFGHIJKLMNOPQRSTUV=";
constexpr int kLineChars = 75;
constexpr int kNotInAlphabet = -1;
constexpr int kPadDigit = 32;

using corvex_detail::IsBlank;

bool IsFormatting(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

// The 33-character form (32 digits and the pad) of a caller's alphabet; empty when its length
// is neither 32 nor 33.
std::string FullAlphabet(std::string_view given) {
  if (given.size() == 33) return std::string(given);
  if (given.size() == 32) return std::string(given) + "=";
  return {};
}

// Digit values by byte: 0-31, kPadDigit for the pad, kNotInAlphabet for the rest.
struct DigitTable {
  int value[256];
  explicit DigitTable(std::string_view alphabet) {
    for (int& v : value) v = kNotInAlphabet;
    // Counting down lets the lowest digit win when a character occurs twice. The pad is entered
    // last and so overrides a digit with the same character.
    for (int d = 31; d >= 0; --d) value[static_cast<unsigned char>(alphabet[d])] = d;
    value[static_cast<unsigned char>(alphabet[32])] = kPadDigit;
  }
};

bool FitsAlphabet(std::string_view text, std::string_view alphabet) {
  // Only the first 1000 bytes are sampled, so a match does not prove that the rest fits;
  // Base32Decode still looks up each character.
  for (char c : text.substr(0, 1000)) {
    if (!IsFormatting(c) && alphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

int Corvex::Base32Encode(int pOptions, std::string_view pAlphabet) {
  if (_DataEnd == 0) return 0;
  std::string alphabet(kStandard);
  if (!IsBlank(pAlphabet)) alphabet = FullAlphabet(pAlphabet);
  if (alphabet.empty()) {
    Free();
    ErrorTrap("Base32Encode", "Provided alphabet is incorrect length", 1);
    return 1;
  }
  const bool wrap = (pOptions & 1) == 0;
  const bool pad = (pOptions & 2) == 0;
  const std::size_t n = static_cast<std::size_t>(_DataEnd);
  // Every started block of 5 bytes counts as 8 characters, so 6 bytes reserve 16. Without padding
  // fewer are written, and w holds the true length.
  std::size_t chars = 8 * ((n + 4) / 5);
  // A break is counted only between full lines: 80 characters need one CR LF, 75 need none. This
  // must agree with the test in put, or the writes would not fit the buffer.
  std::size_t size = wrap ? chars + 2 * ((chars - 1) / kLineChars) : chars;
  char* out = size > INT_MAX ? nullptr : static_cast<char*>(CorvexMalloc(size));
  if (out == nullptr) {
    Free();
    ErrorTrap("Base32Encode", "Failed to acquire memory for output buffer", 1);
    return 1;
  }
  std::size_t w = 0;
  int column = 0;
  auto put = [&](char c) {
    if (wrap && column == kLineChars) {
      out[w++] = '\r';
      out[w++] = '\n';
      column = 0;
    }
    out[w++] = c;
    ++column;
  };
  // Digits needed per number of input bytes, each digit carrying 5 bits: one byte needs 2 digits,
  // four bytes need 7.
  static constexpr int kDigitsFor[] = {0, 2, 4, 5, 7, 8};
  const auto* in = reinterpret_cast<const unsigned char*>(Value.Address);
  for (std::size_t at = 0; at < n; at += 5) {
    std::size_t count = n - at < 5 ? n - at : 5;
    std::uint64_t block = 0;
    for (std::size_t k = 0; k < 5; ++k) block = block << 8 | (k < count ? in[at + k] : 0);
    int digits = kDigitsFor[count];
    // The block is 40 bits wide and its first digit is bits 39 to 35. The single byte "f" (0x66)
    // gives digits 12 and 24, so "MY" followed by six pads.
    for (int d = 0; d < digits; ++d) put(alphabet[(block >> (35 - 5 * d)) & 31]);
    for (int d = digits; pad && d < 8; ++d) put(alphabet[32]);
  }
  _StealValue(out, static_cast<int>(w), 0);
  return 0;
}

int Corvex::Base32Decode(int pOptions, std::string_view pAlphabet) {
  // Every failure through here empties the value before reporting, so the original text is lost.
  auto fail = [this](std::string_view message) {
    Free();
    ErrorTrap("Base32Decode", message, 1);
    return 1;
  };
  const bool given = !IsBlank(pAlphabet);
  std::string alphabet(kStandard);
  if (given) {
    alphabet = FullAlphabet(pAlphabet);
    if (alphabet.empty()) return fail("Provided alphabet is incorrect length");
    const char padChar = alphabet[32];
    const std::string quoted = std::string("\"") + padChar + "\"";
    // The search always succeeds by index 32, the pad's own place; a lower index means the pad is
    // also a digit.
    if (alphabet.find(padChar) < 32) {
      return fail("Pad character " + quoted + " was included in alphabet");
    }
    if ((padChar >= 'A' && padChar <= 'Z') || (padChar >= 'a' && padChar <= 'z')) {
      return fail("Invalid Pad character " + quoted);
    }
    for (char c : alphabet) {
      if (IsFormatting(c)) {
        return fail("Alphabet contains a formatting character (CR LF space tab)");
      }
    }
  }
  // Option 1 uppercases the value and the alphabet, then takes the first candidate that fits.
  // Standard comes before extended hex, so a text such as "234567", which fits both, is read as
  // standard.
  if ((pOptions & 1) != 0) {
    runtime::UpperBytes(Value.Address, static_cast<std::size_t>(_DataEnd));
    runtime::UpperBytes(alphabet.data(), alphabet.size());
    std::string_view text = UsedBytes();
    std::string candidates[] = {alphabet, std::string(kStandard), std::string(kExtendedHex)};
    bool found = false;
    // Candidate 0 is the caller's alphabet; without one it would only repeat the standard
    // alphabet, so the search starts at 1.
    for (int k = given ? 0 : 1; k < 3 && !found; ++k) {
      if (FitsAlphabet(text, candidates[k])) {
        alphabet = candidates[k];
        found = true;
      }
    }
    if (!found) return fail("Unable to detect base32 encoding");
  }

  const DigitTable digits(alphabet);
  const char padChar = alphabet[32];
  const bool lenient = (pOptions & 16) != 0;
  int kept = 0;
  for (int i = 0; i < _DataEnd; ++i) {
    char c = Value.Address[i];
    // Option 16 drops every character outside the alphabet but keeps pads, whose table value is
    // kPadDigit. Otherwise only CR, LF, space and TAB are dropped, and other strangers fail in the
    // decoding loop.
    bool keep =
        lenient ? digits.value[static_cast<unsigned char>(c)] != kNotInAlphabet : !IsFormatting(c);
    // The compaction is done in place; kept never passes i, so no unread byte is overwritten.
    if (keep) Value.Address[kept++] = c;
  }
  SetLength(kept);
  if (lenient) {
    // Restores pads that were left out: "MY" gets six.
    if (_DataEnd % 8 != 0) Append(std::string(static_cast<std::size_t>(8 - _DataEnd % 8), padChar));
  } else if (_DataEnd % 8 != 0) {
    return fail("Cleaned input is not a multiple of 8 characters");
  }
  if (_DataEnd == 0) return 0;

  const std::string_view text = UsedBytes();
  int pads = 0;
  std::size_t firstPad = text.find(padChar);
  if (firstPad != std::string_view::npos) {
    // At most six pads can end a block, so a first pad further from the end is refused.
    if (firstPad + 6 < text.size()) {
      return fail(std::string("Invalid padding character \"") + padChar + "\" found");
    }
    for (std::size_t i = firstPad; i < text.size(); ++i) pads += text[i] == padChar ? 1 : 0;
    // The last block can hold 7, 5, 4 or 2 digits, which leaves 1, 3, 4 or 6 pads; other counts
    // match no whole number of bytes.
    if (pads != 1 && pads != 3 && pads != 4 && pads != 6) {
      return fail("Invalid number of padding characters found");
    }
  }
  std::size_t size = text.size() / 8 * 5;
  char* out = static_cast<char*>(CorvexMalloc(size));
  if (out == nullptr) return fail("Failed to acquire memory for output buffer");
  for (std::size_t at = 0, w = 0; at < text.size(); at += 8, w += 5) {
    std::uint64_t block = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      int d = digits.value[static_cast<unsigned char>(text[at + k])];
      if (d == kNotInAlphabet) {
        // The buffer has not been handed to the value yet, so this exit has to free it.
        CorvexFree(out);
        return fail("Invalid character found");
      }
      // Pads enter the block as zero bits to keep the other digits in position; the bytes they
      // produce are cut off at the end.
      block = block << 5 | static_cast<std::uint64_t>(d == kPadDigit ? 0 : d);
    }
    for (std::size_t k = 0; k < 5; ++k) out[w + k] = static_cast<char>(block >> (32 - 8 * k));
  }
  // Bytes to drop, indexed by the number of pads; entries 2 and 5 are never used because those
  // counts were refused above. "MY======" decodes to 5 bytes, loses 4 and leaves one.
  static constexpr int kBytesCut[] = {0, 1, 0, 2, 3, 0, 4};
  _StealValue(out, static_cast<int>(size), 0);
  SetLength(static_cast<int>(size) - kBytesCut[pads]);
  return 0;
}

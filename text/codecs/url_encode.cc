// Percent-encoding and decoding of the value, with a chosen delimiter, space marker and keep list.
#include <string>

#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/argument_text.h"
#include "text/support/hex_digits.h"
#include "text/support/no_memory.h"

namespace {

using corvex_detail::HexDigitValue;
using corvex_detail::IsBlank;
using corvex_detail::kUpperHex;

// FirstQuestion keeps one "?" and encodes the later ones; EncodedSpace writes the delimiter and
// "20".
enum class Action : std::uint8_t { Keep, Encode, SpaceMarker, EncodedSpace, FirstQuestion };

char FirstByteOr(std::string_view text, char fallback) {
  return IsBlank(text) ? fallback : text[0];
}

bool IsAsciiAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// What becomes of each byte under the flags and keep list; the delimiter and space marker are
// always encoded.
struct ActionTable {
  Action of[256];

  // Later assignments override earlier ones, so the order counts: letters and digits first, then
  // the flag groups, then the space, and last the delimiter and marker.
  ActionTable(int flags, std::string_view keepList, char delimiter, char marker) {
    auto listed = [keepList](char c) { return keepList.find(c) != std::string_view::npos; };
    auto keepIf = [&](unsigned char c, bool kept) {
      // A listed byte is kept whatever its flag says.
      of[c] = kept || listed(static_cast<char>(c)) ? Action::Keep : Action::Encode;
    };
    for (int c = 0; c < 256; ++c)
      keepIf(static_cast<unsigned char>(c), IsAsciiAlnum(static_cast<unsigned char>(c)));
    for (unsigned char c : {'-', '_', '~'}) keepIf(c, (flags & 64) != 0);
    // Either 32 or 64 keeps the dot, since 96 is their sum.
    keepIf('.', (flags & 96) != 0);
    for (unsigned char c : {'/', '\\', '$'}) keepIf(c, (flags & 32) != 0);
    keepIf(':', (flags & 8) != 0);
    for (unsigned char c : {'&', '='}) keepIf(c, (flags & 128) != 0);
    // With 128, "a?b?c" becomes "a?b%3Fc"; a "?" in the keep list is kept everywhere instead.
    if (of[static_cast<unsigned char>('?')] != Action::Keep && (flags & 128) != 0) {
      of[static_cast<unsigned char>('?')] = Action::FirstQuestion;
    }
    if ((flags & 3) != 0 || listed(' ')) {
      of[' '] = Action::Keep;
    } else {
      of[' '] = (flags & 16) != 0 ? Action::EncodedSpace : Action::SpaceMarker;
    }
    // These come last so that neither a flag nor the keep list can leave them bare: a literal "%"
    // or "+" would otherwise read as an escape or a space when decoded.
    of[static_cast<unsigned char>(delimiter)] = Action::Encode;
    of[static_cast<unsigned char>(marker)] = Action::Encode;
  }
};

}  // namespace

void Corvex::UrlEncode(int flags, std::string_view pDelimiter, std::string_view pSpace,
                       std::string_view pAlphabet) {
  if (_DataEnd == 0) return;
  const char delimiter = FirstByteOr(pDelimiter, '%');
  const char marker = FirstByteOr(pSpace, '+');
  const ActionTable table(flags, Clipped(pAlphabet), delimiter, marker);
  const std::size_t n = static_cast<std::size_t>(_DataEnd);
  // Each byte can grow to three, and the length must fit an int, so 715827882 bytes is the most
  // accepted, even if the real result would be shorter.
  if (3 * n > INT_MAX) {
    corvex_detail::ReportNoMemory(*this, "UrlEncode", 3 * n);
    return;
  }
  // Sized for the worst case, so the loop below writes without checking for room.
  char* out = static_cast<char*>(CorvexMalloc(3 * n));
  if (out == nullptr) {
    corvex_detail::ReportNoMemory(*this, "UrlEncode", 3 * n);
    return;
  }
  const auto* in = reinterpret_cast<const unsigned char*>(Value.Address);
  char* o = out;
  bool questionKept = false;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = in[i];
    Action action = table.of[c];
    if (action == Action::Keep || (action == Action::FirstQuestion && !questionKept)) {
      questionKept = questionKept || action == Action::FirstQuestion;
      *o++ = static_cast<char>(c);
    } else if (action == Action::SpaceMarker) {
      *o++ = marker;
    } else {
      const unsigned char byte = action == Action::EncodedSpace ? ' ' : c;
      o[0] = delimiter;
      o[1] = kUpperHex[byte >> 4];
      o[2] = kUpperHex[byte & 15];
      o += 3;
    }
  }
  const std::size_t w = static_cast<std::size_t>(o - out);
  // The written length is the result: a kept space at the end is part of the text.
  if (char* fitted = static_cast<char*>(CorvexRealloc(out, w))) out = fitted;
  Corvex work;
  work._StealValue(out, static_cast<int>(w));
  _StealValue(work);
}

std::string Corvex::UrlEncode(std::string_view p_Text, int flags, std::string_view pDelimiter,
                              std::string_view pSpace, std::string_view pAlphabet) {
  Corvex work(p_Text);
  work.UrlEncode(flags, pDelimiter, pSpace, pAlphabet);
  return work.GetValue();
}

// In place: each decoded sequence shrinks the value by two bytes; decoded bytes are not
// decoded again.
void Corvex::UrlDecode(std::string_view pDelimiter, std::string_view pSpace) {
  if (_DataEnd == 0) return;
  const char delimiter = FirstByteOr(pDelimiter, '%');
  // A null pSpace selects "+", while a blank one turns the marker off. -1 stands for no marker, as
  // it equals no unsigned byte; QuotedPrintableDecode passes a space so that "+" stays a plus
  // sign.
  int marker = pSpace.data() == nullptr ? '+'
               : IsBlank(pSpace)        ? -1
                                        : static_cast<unsigned char>(pSpace[0]);
  if (marker == ' ') marker = -1;
  auto* text = reinterpret_cast<unsigned char*>(Value.Address);
  const std::size_t n = static_cast<std::size_t>(_DataEnd);
  // A byte used as space marker does not count as a hex digit, even if it is one.
  auto digit = [&](std::size_t at) { return text[at] == marker ? -1 : HexDigitValue(text[at]); };
  std::size_t w = 0;
  // "a+b%2Bc" becomes "a b+c". An incomplete or invalid sequence, such as "%4" at the end or
  // "%zz", is copied unchanged. The marker is tested first, so it wins if both settings name the
  // same byte.
  for (std::size_t r = 0; r < n;) {
    const unsigned char c = text[r];
    if (c == marker) {
      text[w++] = ' ';
      ++r;
    } else if (c == static_cast<unsigned char>(delimiter) && r + 2 < n && digit(r + 1) >= 0 &&
               digit(r + 2) >= 0) {
      text[w++] = static_cast<unsigned char>(digit(r + 1) << 4 | digit(r + 2));
      r += 3;
    } else {
      text[w++] = c;
      ++r;
    }
  }
  // w equals n only when no sequence was decoded, and then the length is already right.
  if (w < n) SetLength(static_cast<int>(w));
}

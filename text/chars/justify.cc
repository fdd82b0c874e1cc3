// Justifying the value to a width, repeating it to a length, and trimming its ends.
#include <cstring>
#include <string>

#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// The strip set of Left and Right: bit 1 space, 2 TAB, 4 CR, 8 LF, 16 the digit zero.
bool InStripSet(char c, int what) {
  // The bits combine: 3 strips spaces and TABs, and 0 strips nothing.
  return ((what & 1) != 0 && c == ' ') || ((what & 2) != 0 && c == '\t') ||
         ((what & 4) != 0 && c == '\r') || ((what & 8) != 0 && c == '\n') ||
         ((what & 16) != 0 && c == '0');
}

char PadOf(std::string_view pad) { return pad.empty() ? ' ' : pad[0]; }

bool InAlphabet(char c, std::string_view alphabet) {
  return std::memchr(alphabet.data(), c, alphabet.size()) != nullptr;
}

}  // namespace

std::string Corvex::Left(int pLength, int pWhat, std::string_view pPad) {
  const char pad = PadOf(pPad);
  // Length 0 means the current length; for an empty value it stays 0 and the next line returns an
  // empty string.
  if (pLength == 0) pLength = _DataEnd;
  if (pLength < 1) return {};
  const std::string_view value = UsedBytes();
  size_t x = 0;
  while (x < value.size() && InStripSet(value[x], pWhat)) ++x;
  // Only leading bytes are stripped, then the rest is cut or padded on the right: "  ab" with
  // length 3 and strip bit 1 gives "ab" and one pad byte.
  std::string out(value.substr(x, static_cast<size_t>(pLength)));
  out.resize(static_cast<size_t>(pLength), pad);
  return out;
}

void Corvex::SetLeft(int pLength, int pWhat, std::string_view pPad) {
  SetValue(Left(pLength, pWhat, pPad));
}

std::string Corvex::Right(int pLength, int pWhat, std::string_view pPad) {
  const char pad = PadOf(pPad);
  if (pLength == 0) pLength = _DataEnd;
  if (pLength < 1) return {};
  const std::string_view value = UsedBytes();
  size_t y = value.size();
  while (y > 0 && InStripSet(value[y - 1], pWhat)) --y;
  const size_t length = static_cast<size_t>(pLength);
  // A text that is too long loses its front, not its end: "12345" at length 3 gives "345".
  if (length <= y) return std::string(value.substr(y - length, length));
  // The padding goes in front: "7" at length 3 with pad '0' gives "007".
  std::string out(length - y, pad);
  out.append(value.substr(0, y));
  return out;
}

void Corvex::SetRight(int pLength, int pWhat, std::string_view pPad) {
  SetValue(Right(pLength, pWhat, pPad));
}

std::string Corvex::All(int pLength) {
  if (pLength < 1) return {};
  if (_DataEnd == 0) return std::string(static_cast<size_t>(pLength), ' ');
  std::string out;
  out.reserve(static_cast<size_t>(pLength));
  // Each round appends the whole value or just the part that still fits: "abc" at length 7 gives
  // "abcabca". The empty value has to be handled earlier, because appending nothing would never
  // end the loop.
  while (out.size() < static_cast<size_t>(pLength)) {
    out.append(UsedBytes().substr(0, static_cast<size_t>(pLength) - out.size()));
  }
  return out;
}

void Corvex::SetAll(int pLength) {
  if (_DataEnd == 0) {
    SetLength(pLength);
  } else {
    SetValue(All(pLength));
  }
}

void Corvex::Trim(std::string_view pAlphabet) {
  if (_DataEnd == 0) return;
  // An alphabet whose clipped length is 0 is replaced by a single space, so the default strips
  // spaces.
  if (ClipLen(pAlphabet) == 0) pAlphabet = " ";
  const std::string_view value = UsedBytes();
  size_t x = 0, y = value.size();
  while (x < y && InAlphabet(value[x], pAlphabet)) ++x;
  while (y > x && InAlphabet(value[y - 1], pAlphabet)) --y;
  // The two scans meet when every byte is in the alphabet, and then no range is left to crop to.
  if (x == y) {
    Free();
  } else {
    // Crop takes 1-based inclusive positions. x is the 0-based first kept byte and y is one past
    // the last, so only x needs the 1 added: " ab " gives x = 1, y = 3 and Crop(2, 3).
    Crop(static_cast<int>(x) + 1, static_cast<int>(y));
  }
}

void Corvex::Clip(std::string_view pAlphabet) {
  if (_DataEnd == 0) return;
  if (ClipLen(pAlphabet) == 0) pAlphabet = " ";
  const std::string_view value = UsedBytes();
  size_t y = value.size();
  while (y > 0 && InAlphabet(value[y - 1], pAlphabet)) --y;
  // Only the end is stripped; y is the number of bytes kept and is 0 when all of them were in the
  // alphabet.
  ShrinkTo(*this, static_cast<int>(y));
}

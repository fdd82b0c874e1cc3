// Taking pieces of the value, writing text into it at positions, and cutting it at either end.
#include <climits>
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

// Both positions are 1-based and inclusive, and an end below 1 or past the length means the last
// byte. Slice(2, 4) of "abcdef" gives "bcd"; a start beyond the end gives an empty string.
std::string Corvex::Slice(int pStart, int pEnd) {
  ClampRange(pStart, pEnd, _DataEnd);
  if (_DataEnd == 0 || pStart > pEnd) return {};
  return std::string(UsedBytes().substr(pStart - 1, pEnd - pStart + 1));
}

// A start below 1 moves to 1 without shortening pLength, unlike RemoveFromPosition, which deducts
// the missing bytes. Sub(0, 3) of "abcdef" is "abc". A length running past the end is clipped by
// substr.
std::string Corvex::Sub(int pStart, int pLength) {
  if (pStart < 1) pStart = 1;
  if (_DataEnd == 0 || pStart > _DataEnd || pLength < 1) return {};
  return std::string(UsedBytes().substr(pStart - 1, static_cast<size_t>(pLength)));
}

// Keeps the bytes pStart to pEnd and drops the rest; a range that is empty after clamping empties
// the value.
void Corvex::Crop(int pStart, int pEnd) {
  ClampRange(pStart, pEnd, _DataEnd);
  if (pStart > pEnd) {
    Free();
    return;
  }
  // The tail goes first, while pEnd still counts from the original first byte. Crop(3, 5) of
  // "abcdef" cuts to "abcde", then removes two leading bytes, leaving "cde".
  ShrinkTo(*this, pEnd);
  if (pStart > 1) RemoveFromPosition(1, pStart - 1);
}

std::string Corvex::Str() { return GetValue(); }

std::string Corvex::Str(std::string_view newValue) {
  SetValue(newValue);
  return GetValue();
}

// Overwrites a field of fixed width: longer text is cut and shorter text is padded with spaces, so
// the bytes after the field stay where they are. SetSlice(3, 6, "xy") turns "abcdefgh" into "abxy
// gh". An end of 0 takes the width from the text, or one byte when the text is empty, which blanks
// that byte.
void Corvex::SetSlice(int pStart, int pEnd, std::string_view newValue) {
  const int n = Size(newValue);
  if (pStart < 1 || (pEnd == 0 && !FitsFrom(pStart, n > 0 ? n : 1))) return;
  if (pEnd == 0) {
    pEnd = pStart + (n > 0 ? n : 1) - 1;
  } else if (pEnd < pStart) {
    return;
  }
  // newValue may view this object's own bytes, as when the overload below is given the same
  // object, so after this line the bytes are read through text.view() and not through newValue.
  StableText text(*this, newValue);
  if (pEnd > _DataEnd) {
    SetLength(pEnd);
    if (_DataEnd != pEnd) return;  // the growth failed and was reported
  }
  const int width = pEnd - pStart + 1;
  const int copied = n < width ? n : width;
  char* at = Value.Address + pStart - 1;
  if (copied > 0) std::memcpy(at, text.view().data(), static_cast<size_t>(copied));
  std::memset(at + copied, ' ', static_cast<size_t>(width - copied));
}

void Corvex::SetSlice(int pStart, int pEnd, const Corvex& newValue) {
  SetSlice(pStart, pEnd, newValue.UsedBytes());
}

// Puts the text before the byte at pStart. A position past the end places it exactly there and
// lengthens the value: with length 3, two bytes at position 6 give length 7. Inside the value, the
// tail shifts within the buffer when there is room, otherwise a new block is assembled.
void Corvex::Insert(int pStart, std::string_view insertValue) {
  if (insertValue.data() == nullptr || insertValue.empty()) return;
  if (pStart < 1) pStart = 1;
  StableText text(*this, insertValue);
  const int n = Size(insertValue);
  if (pStart == 1) {
    Prepend(text.view());
    return;
  }
  if (pStart > _DataEnd) {
    if (!FitsFrom(pStart, n)) return;
    SetLength(pStart + n - 1);
    if (_DataEnd == pStart + n - 1) {
      std::memcpy(Value.Address + pStart - 1, text.view().data(), static_cast<size_t>(n));
    }
    return;
  }
  const int oldLength = _DataEnd;
  const int newLength = oldLength + n;
  const size_t tail = static_cast<size_t>(oldLength - pStart + 1);
  if (UseBuffer == 1 && Value.Size >= newLength) {
    // The tail must move right before the text is written, because the text lands on the tail's
    // old place.
    ZqMemCpyRight(Value.Address + pStart - 1 + n, Value.Address + pStart - 1,
                  static_cast<int>(tail));
    std::memcpy(Value.Address + pStart - 1, text.view().data(), static_cast<size_t>(n));
    _DataEnd = newLength;
    return;
  }
  int size = UseBuffer == 1 ? _GetNextBufferSize(newLength) : newLength;
  char* fresh = static_cast<char*>(CorvexMalloc(static_cast<size_t>(size)));
  // Without a new block the result is joined in a separate string, complete before SetValue
  // touches the old bytes.
  if (fresh == nullptr) {
    std::string joined(UsedBytes().substr(0, pStart - 1));
    joined.append(text.view()).append(UsedBytes().substr(pStart - 1));
    SetValue(joined);
    return;
  }
  // Inserting 2 bytes at position 3 of "abcdef" copies 2 bytes, the text at offset 2, then the 4
  // tail bytes at offset 4. The old block is released only after both of its pieces are copied,
  // and spare room past the new length is blanked.
  std::memcpy(fresh, Value.Address, static_cast<size_t>(pStart - 1));
  std::memcpy(fresh + pStart - 1, text.view().data(), static_cast<size_t>(n));
  std::memcpy(fresh + pStart - 1 + n, Value.Address + pStart - 1, tail);
  std::memset(fresh + newLength, ' ', static_cast<size_t>(size - newLength));
  CorvexFree(Value.Address);
  _SetValuePointer(fresh, size, newLength, 0);
}

void Corvex::Insert(int pStart, const Corvex& insertValue) { Insert(pStart, insertValue.UsedBytes()); }

void Corvex::InsertEvery(int numChars, std::string_view insertValue) {
  if (numChars < 1 || _DataEnd <= numChars || insertValue.data() == nullptr ||
      insertValue.empty()) {
    return;
  }
  StableText text(*this, insertValue);
  const int oldLength = _DataEnd;
  // No text follows the last block, so an exact multiple gets one insert fewer: 6 bytes by 2 give
  // 2 inserts, and 7 bytes by 3 also give 2.
  const int inserts = oldLength / numChars - (oldLength % numChars == 0 ? 1 : 0);
  const long long grown = oldLength + static_cast<long long>(inserts) * Size(insertValue);
  // A result above INT_MAX skips the growth, so the length check below reports it like a failed
  // allocation.
  if (grown <= INT_MAX) SetLength(static_cast<int>(grown));
  if (_DataEnd != grown) {
    ErrorTrap("InsertEvery", "Unable to increase value size - probably out of memory", 1);
    return;
  }
  // From the end, so that every byte moves once and nothing is overwritten before it moved.
  char* v = Value.Address;
  size_t read = static_cast<size_t>(oldLength), write = static_cast<size_t>(grown);
  // The last block may be short; the others have numChars bytes. For "abcdefg" by 3 it is 1 byte:
  // "g" moves to offset 8, then "def" to offset 4, and "abc" stays put, giving "abc-def-g" for
  // "-".
  size_t block = static_cast<size_t>(oldLength - inserts * numChars);
  for (int i = 0; i < inserts; ++i, block = static_cast<size_t>(numChars)) {
    read -= block;
    write -= block;
    std::memmove(v + write, v + read, block);
    write -= insertValue.size();
    std::memcpy(v + write, text.view().data(), insertValue.size());
  }
}

// Answers how many bytes were really removed. The part of the range before position 1 uses up its
// share of pLength: position -1 with length 5 removes the first 3 bytes.
int Corvex::RemoveFromPosition(int pPosition, int pLength) {
  long long position = pPosition, count = pLength;
  if (position > _DataEnd) return 0;
  if (position < 1) {
    count -= 1 - position;
    position = 1;
  }
  if (count < 1) return 0;
  if (position + count - 1 > _DataEnd) count = _DataEnd - position + 1;
  if (count == _DataEnd) {
    Free();
    return static_cast<int>(count);
  }
  char* at = Value.Address + position - 1;
  // The bytes after the gap close up first; shrinking before that would cut off bytes still to be
  // kept.
  ZqMemCpyLeft(at, at + count, static_cast<int>(_DataEnd - (position - 1 + count)));
  ShrinkTo(*this, static_cast<int>(_DataEnd - count));
  return static_cast<int>(count);
}

int Corvex::Top(int pLength) { return pLength < 1 ? 0 : RemoveFromPosition(1, pLength); }

int Corvex::Tail(int pLength) {
  if (pLength < 1) return 0;
  if (pLength < _DataEnd) {
    ShrinkTo(*this, _DataEnd - pLength);
    return pLength;
  }
  int old = _DataEnd;
  Free();
  return old;
}

// Removes at most one copy of the prefix and answers 1 or 0, not a byte count. Folding case
// changes the comparison only, and a prefix longer than the value cannot match.
int Corvex::RemoveLeading(std::string_view pStr, int pNoCase) {
  const int n = Size(pStr);
  if (n == 0 || n > _DataEnd) return 0;
  std::string_view head = UsedBytes().substr(0, n);
  bool same = pNoCase != 0 ? runtime::Lower(head) == runtime::Lower(pStr) : head == pStr;
  if (!same) return 0;
  RemoveFromPosition(1, n);
  return 1;
}

// Shortens the value near pPos, preferably at a space, which is dropped too. In "hello world foo"
// with pPos 8, a left range of 2 finds the space at 6 and leaves "hello"; ranges of 1 left and 4
// right find the one at 12 and leave "hello world". A value no longer than pPos is unchanged.
int Corvex::Abbreviate(int pPos, int pRangeLeft, int pRangeRight) {
  if (pPos < 2) {
    Free();
    return 0;
  }
  if (pPos >= _DataEnd) return _DataEnd;
  const char* v = Value.Address;
  auto spaceAt = [v](long long position) { return v[position - 1] == ' '; };
  if (spaceAt(pPos)) {
    ShrinkTo(*this, pPos - 1);
    return _DataEnd;
  }
  for (long long x = 1;; ++x) {
    // With both ranges used up, or the right probe past the end, the cut falls at pPos itself,
    // even inside a word.
    if ((x > pRangeLeft && x > pRangeRight) || x > pPos || pPos + x > _DataEnd) {
      ShrinkTo(*this, pPos);
      break;
    }
    // The left side is tested first, so of two equally near spaces the one giving the shorter
    // value wins.
    if (x <= pRangeLeft && pPos - x >= 1 && spaceAt(pPos - x)) {
      ShrinkTo(*this, static_cast<int>(pPos - x - 1));
      break;
    }
    if (x <= pRangeRight && spaceAt(pPos + x)) {
      ShrinkTo(*this, static_cast<int>(pPos + x - 1));
      break;
    }
  }
  return _DataEnd;
}

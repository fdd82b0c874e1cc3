// Replacing every (or the first n) occurrence of a text in a range of the value.
#include <climits>
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/no_memory.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// One replacement pass over the bytes of `value`: matches of `oldText` are looked for in
// `searched` (the value itself, or its upper-cased copy) between `from` and `end`.
struct Pass {
  std::string_view searched;
  std::string_view oldText;
  std::string_view newText;
  std::size_t from;
  std::size_t end;
  int limit;  // 0: all

  std::size_t Next(std::size_t at) const {
    return at > end ? std::string_view::npos : FindIn(searched.substr(0, end), oldText, at);
  }
};

// Equal or shorter new text: one left-to-right pass in place. Answers the replacements made
// and the new length.
int ReplaceInPlace(char* value, int length, const Pass& pass, int& newLength) {
  std::size_t write = pass.from, read = pass.from;
  int count = 0;
  for (std::size_t at = pass.Next(pass.from); at != std::string_view::npos; at = pass.Next(read)) {
    if (write != read) std::memmove(value + write, value + read, at - read);
    write += at - read;
    std::memcpy(value + write, pass.newText.data(), pass.newText.size());
    write += pass.newText.size();
    read = at + pass.oldText.size();
    if (++count == pass.limit) break;
  }
  std::size_t rest = static_cast<std::size_t>(length) - read;
  if (write != read) std::memmove(value + write, value + read, rest);
  newLength = static_cast<int>(write + rest);
  return count;
}

// Longer new text: the result is built once into `out`, sized by a first counting pass.
void BuildLarger(const char* value, int length, const Pass& pass, int count, char* out) {
  std::size_t read = 0, write = 0;
  std::size_t at = pass.Next(pass.from);
  for (int done = 0; done < count; ++done, at = pass.Next(read)) {
    std::memcpy(out + write, value + read, at - read);
    write += at - read;
    std::memcpy(out + write, pass.newText.data(), pass.newText.size());
    write += pass.newText.size();
    read = at + pass.oldText.size();
  }
  std::memcpy(out + write, value + read, static_cast<std::size_t>(length) - read);
}

// Repeats whole passes until one replaces nothing or the count is reached. Without a count, a
// pass that neither shortens the value nor lowers the number of occurrences would repeat for
// ever: it stops the operation, which reports it and leaves the value as it was.
int ReplaceRecursive(Corvex& s, std::string_view oldValue, std::string_view newValue, int count,
                     int start, int end, int noCase) {
  std::string oldText(oldValue), newText(newValue);
  bool letters = noCase != 0 && HasLetters(oldText);
  if (count == 0 && FindIn(letters ? runtime::Upper(newText) : newText,
                           letters ? runtime::Upper(oldText) : oldText) != std::string::npos) {
    s.ErrorTrap("Replace",
                "Invalid recursive replacement - the value being replaced is a substring of the "
                "new value. This will result in an infinite loop",
                1);
    return 0;
  }
  const int tail = end <= 0 || end >= s._DataEnd ? 0 : s._DataEnd - end;
  const bool mayLoop = count == 0 && newText.size() >= oldText.size();
  const std::string before = mayLoop ? std::string(s.UsedBytes()) : std::string();
  int total = 0;
  for (;;) {
    int passEnd = s._DataEnd - tail;
    if (passEnd < 1) break;
    int occurrences = mayLoop ? s.Count(oldText, 1, start, passEnd, noCase, 0, 0) : 0;
    int lengthBefore = s._DataEnd;
    int done = s.Replace(oldText, newText, count != 0 ? count - total : 0, start, passEnd, noCase);
    if (done == 0) break;
    total += done;
    if (count != 0 && total >= count) break;
    if (mayLoop && s._DataEnd >= lengthBefore &&
        s.Count(oldText, 1, start, s._DataEnd - tail, noCase, 0, 0) >= occurrences) {
      s.ErrorTrap("Replace",
                  "Invalid recursive replacement - a pass neither shortened the value nor "
                  "lowered the number of occurrences. This would result in an infinite loop",
                  1);
      s.SetValue(before);
      return 0;
    }
  }
  return total;
}

}  // namespace

int Corvex::Replace(std::string_view pOldValue, std::string_view pNewValue, int pCount, int pStart,
                    int pEnd, int pNoCase, int pRecursive) {
  if (pRecursive != 0)
    return ReplaceRecursive(*this, pOldValue, pNewValue, pCount, pStart, pEnd, pNoCase);
  if (pStart < 1) pStart = 1;
  if (pEnd <= 0 || pEnd > _DataEnd) pEnd = _DataEnd;
  const int n = Size(pOldValue);
  if (n == 0 || pCount < 0 || n > pEnd - pStart + 1) return 0;
  StableText oldStable(*this, pOldValue);
  StableText newStable(*this, pNewValue.data() == nullptr ? std::string_view() : pNewValue);
  std::string oldUpper;
  std::string_view oldText = oldStable.view();
  std::string_view newText = newStable.view();
  if (pNoCase != 0 && HasLetters(oldText)) {
    oldUpper = runtime::Upper(oldText);
    oldText = oldUpper;
    // One letter by the same letter in another case: only the bytes that change are replaced.
    if (n == 1 && newText.size() == 1 && runtime::Upper(newText[0]) == oldText[0]) {
      oldUpper[0] = newText[0] == oldUpper[0] ? runtime::Lower(newText[0]) : oldUpper[0];
      pNoCase = 0;
    }
  } else {
    pNoCase = 0;
  }
  if (pNoCase == 0 && oldText == newText) return 0;
  std::string upperValue;
  std::string_view searched = UsedBytes();
  if (pNoCase != 0) {
    upperValue = runtime::Upper(searched);
    searched = upperValue;
  }
  Pass pass{searched,
            oldText,
            newText,
            static_cast<std::size_t>(pStart - 1),
            static_cast<std::size_t>(pEnd),
            pCount};
  if (pass.Next(pass.from) == std::string_view::npos) return 0;
  const std::uint8_t savedUseBuffer = UseBuffer;
  UseBuffer = 1;
  int count = 0;
  const int oldLength = _DataEnd;
  if (newText.size() <= oldText.size()) {
    int newLength = 0;
    count = ReplaceInPlace(Value.Address, _DataEnd, pass, newLength);
    _DataEnd = newLength;
    if (CleanBuffer == 1 && newLength < oldLength) {
      std::memset(Value.Address + newLength, ' ', static_cast<size_t>(oldLength - newLength));
    }
  } else {
    for (std::size_t at = pass.Next(pass.from);
         at != std::string_view::npos && (pCount == 0 || count < pCount);
         at = pass.Next(at + oldText.size())) {
      ++count;
    }
    long long grown = oldLength + static_cast<long long>(count) *
                                      static_cast<long long>(newText.size() - oldText.size());
    int newLength = grown > INT_MAX ? INT_MAX : static_cast<int>(grown);
    int size = savedUseBuffer == 1 ? _GetNextBufferSize(newLength) : newLength;
    char* out =
        grown > INT_MAX ? nullptr : static_cast<char*>(CorvexMalloc(static_cast<size_t>(size)));
    if (out == nullptr && size > newLength && grown <= INT_MAX) {
      size = newLength;
      out = static_cast<char*>(CorvexMalloc(static_cast<size_t>(size)));
    }
    if (out == nullptr) {
      UseBuffer = savedUseBuffer;
      corvex_detail::ReportNoMemory(*this, "Replace", static_cast<size_t>(grown));
      return 0;
    }
    BuildLarger(Value.Address, oldLength, pass, count, out);
    std::memset(out + newLength, ' ', static_cast<size_t>(size - newLength));
    CorvexFree(Value.Address);
    _SetValuePointer(out, size, newLength, 0);
  }
  UseBuffer = savedUseBuffer;
  if (UseBuffer == 0 && Value.Size != _DataEnd) SetLength(_DataEnd, 1);
  return count;
}

// Words of the value: their bounds, counts, the n-th word, capitals and squeezing.
#include <cstring>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/text_range.h"
#include "text/words/word_bounds.h"

using namespace corvex_detail;

int Corvex::WordStart(int pStartPos, int TextType, int pDir, std::string_view pCharList) {
  return WordStartIn(UsedBytes(), pStartPos, pDir == 0 ? 1 : pDir, Separators(TextType, pCharList));
}

int Corvex::WordEnd(int pStartPos, int TextType, std::string_view pCharList, int pSmartWords) {
  return WordEndIn(UsedBytes(), pStartPos, Separators(TextType, pCharList), pSmartWords != 0);
}

// Alternates start and end searches, resuming one byte after each word. A StartPos below 1 or past
// the end counts nothing, whereas FindWord moves such a start into range.
int Corvex::CountWords(int StartPos, int TextType, std::string_view pCharList, int pSmartWords) {
  const std::string_view text = UsedBytes();
  const Separators separators(TextType, pCharList);
  int count = 0;
  for (int s = StartPos; (s = WordStartIn(text, s, 1, separators)) != 0;) {
    ++count;
    int e = WordEndIn(text, s, separators, pSmartWords != 0);
    if (e == 0 || e >= _DataEnd) break;
    s = e + 1;
  }
  return count;
}

// A negative word number counts leftwards, by default from the end of the value, so -1 is the last
// word. pStart and pEnd stay 0 unless the word is found.
std::string Corvex::FindWord(int pWordNumber, int StartPos, int TextType, int& pStart, int& pEnd,
                             std::string_view pCharList, int pSmartWords) {
  pStart = pEnd = 0;
  if (pWordNumber == 0 || _DataEnd == 0) return {};
  if (StartPos < 1) StartPos = pWordNumber > 0 ? 1 : _DataEnd;
  if (StartPos > _DataEnd) StartPos = _DataEnd;
  const std::string_view text = UsedBytes();
  const Separators separators(TextType, pCharList);
  const int direction = pWordNumber > 0 ? 1 : -1;
  // Widened before negating, since the lowest int has no positive counterpart.
  const long long wanted = pWordNumber > 0 ? pWordNumber : -static_cast<long long>(pWordNumber);
  long long count = 0;
  for (int s = StartPos; s >= 1;) {
    s = WordStartIn(text, s, direction, separators);
    if (s == 0) return {};
    int e = WordEndIn(text, s, separators, pSmartWords != 0);
    if (e < s || e > _DataEnd) return {};
    if (++count == wanted) {
      pStart = s;
      pEnd = e;
      return std::string(text.substr(s - 1, e - s + 1));
    }
    // Leftwards the search goes on before the word's first byte; from its end it would find the
    // same word again.
    s = direction > 0 ? e + 1 : s - 1;
  }
  return {};
}

std::string Corvex::GetWord(int pWordNumber, int StartPos, int TextType, std::string_view pCharList,
                            int pSmartWords) {
  int start = 0, end = 0;
  return FindWord(pWordNumber, StartPos, TextType, start, end, pCharList, pSmartWords);
}

// Upper-cases the byte at each word start in the range and leaves the others as they are; a pCount
// of 0 sets no limit.
void Corvex::Capitalize(int pCount, int pStartPos, int pEndPos, std::string_view pCharList) {
  int start = pStartPos < 1 ? 1 : pStartPos;
  int end = pEndPos < 1 || pEndPos > _DataEnd ? _DataEnd : pEndPos;
  if (start > end) return;
  const Separators separators(0, pCharList);
  char* v = Value.Address;
  // A range starting in mid-word must not capitalize there, so the byte before it decides.
  bool newWord = start == 1 || separators.Is(v[start - 2]);
  int counted = 0;
  for (int i = start; i <= end; ++i) {
    bool wasNewWord = newWord;
    newWord = separators.Is(v[i - 1]);
    if (!wasNewWord) continue;
    v[i - 1] = runtime::Upper(v[i - 1]);
    if (pCount != 0 && ++counted == pCount) break;
  }
}

// Joins the words with single spaces and drops separators at both ends: "  a,  b" becomes "a b"
// under type 0. A value without words ends up empty.
void Corvex::Squeeze(int TextType, std::string_view pCharList, int pSmartWords) {
  if (_DataEnd == 0) return;
  const std::string_view text = UsedBytes();
  const Separators separators(TextType, pCharList);
  char* v = Value.Address;
  int written = 0;
  for (int s = 1; (s = WordStartIn(text, s, 1, separators)) >= 1;) {
    int e = WordEndIn(text, s, separators, pSmartWords != 0);
    if (e < s || e > _DataEnd) break;
    // Writing into the buffer being read is sound because at least one separator lies between two
    // words. The added space therefore cannot reach the next word, and the write position does not
    // overtake the read position.
    if (written > 0) v[written++] = ' ';
    int size = e - s + 1;
    if (written != s - 1) std::memmove(v + written, v + s - 1, static_cast<size_t>(size));
    written += size;
    s = e + 1;
  }
  // The length drops only now, since `text` has to cover the original bytes throughout the scan.
  ShrinkTo(*this, written);
}

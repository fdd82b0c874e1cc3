/*
 * Checks the searches that answer positions, counts or yes and no. Positions count from 1 and 0
 * means not found, except for the memory searches at the end, which work on pointers and answer
 * null. Most of the tables vary the step, the range, the case rule and the overlap rule around
 * short values. Large numbers appear where 32-bit arithmetic on positions could overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexSearch, Instring) {
  struct Row {
    const char* value;
    const char* search;
    int step, start, end, noCase, wholeWord;
    int expected;
  };
  // A negative step searches from the end. A step of 2 tries positions 1 and 3, so "ba" at 2 in
  // "abab" is passed over. A step of 0 tries the start position alone. For whole words, "concat
  // cat" skips the hit at 4, which follows a letter, and answers 8; an underscore ends a word, so
  // "cat_x" matches.
  const Row rows[] = {
      {"abcb", "", 1, 1, 0, 0, 0, 0},
      {"abcb", "b", 1, 1, 0, 0, 0, 2},
      {"abcb", "b", -1, 1, 0, 0, 0, 4},
      {"abcb", "cb", -1, 1, 0, 0, 0, 3},
      {"abcb", "b", 1, 3, 0, 0, 0, 4},
      {"abcb", "b", 1, 1, 3, 0, 0, 2},
      {"abcb", "cb", 1, 1, 3, 0, 0, 0},  // the match must end inside the range
      {"xxab", "AB", 1, 1, 0, 1, 0, 3},
      {"xxAb", "aB", -1, 1, 0, 1, 0, 3},
      {"x1-2", "1-2", 1, 1, 0, 1, 0, 2},  // no letters: runs case-sensitively
      {"concat cat", "cat", 1, 1, 0, 0, 1, 8},
      {"cat_x", "cat", 1, 1, 0, 0, 1, 1},
      {"cats", "cat", 1, 1, 0, 0, 1, 0},
      {"cat concat", "cat", -1, 1, 0, 0, 1, 1},
      {"xCAT cat", "cat", 1, 1, 0, 1, 1, 6},
      {"abab", "ab", 2, 1, 0, 0, 0, 1},
      {"abab", "ba", 2, 1, 0, 0, 0, 0},
      {"abab", "ab", 0, 3, 0, 0, 0, 3},
      {"abab", "ab", 0, 2, 0, 0, 0, 0},
      {"abab", "ab", 1, 1, -1, 0, 0, 0},
      {"abab", "ab", 1, 1, INT_MIN, 0, 0, 0},  // without the early answer the range size overflows
      {"", "a", 1, 1, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(s.Instring(r.search, r.step, r.start, r.end, r.noCase, r.wholeWord), r.expected)
        << "'" << r.value << "' '" << r.search << "' step " << r.step << " start " << r.start
        << " end " << r.end << " nocase " << r.noCase << " word " << r.wholeWord;
  }
}

TEST(CorvexSearch, NoCaseFindsMatchesFarIntoALongValue) {
  std::string text(300000, 'x');
  text += "NeedLE";
  Corvex s(text);
  EXPECT_EQ(s.Instring("needle", 1, 1, 0, 1), 300001);
  // The word fills 300001 to 300006, so a range ending at 300005 cuts off its last byte.
  EXPECT_EQ(s.Instring("needle", 1, 1, 300005, 1), 0);
}

TEST(CorvexSearch, CharsBytesAndCallerTexts) {
  // The length is given because the literal would otherwise end at its zero byte, which the search
  // for byte 0 needs.
  Corvex s(std::string("ab\0cxyz", 7));
  EXPECT_EQ(s.FindChar("xyz"), 5);  // only the first byte counts
  EXPECT_EQ(s.FindByte(0), 3);
  // The "z" is at 7, one past the range.
  EXPECT_EQ(s.FindByte('z', 1, 6), 0);
  EXPECT_EQ(s.FindChars("cx", 1, -5), 4);  // an end below 1 means the length
  EXPECT_EQ(s.FindChars("ab", 1, 0, "xxab"), 3);
  EXPECT_EQ(s.FindChars("ab", 1, 0, std::string_view()), 0);
  EXPECT_EQ(s.FindChar("b", 3, 0, "abab"), 4);
  EXPECT_EQ(s.FindByte('a', 1, 0, std::string_view()), 0);
  EXPECT_EQ(s.FindCharsAddr("yz", s.Value.Address, 7), 6);
  // Here 0 is the real length of the text, so nothing is searched, unlike an end of 0 elsewhere.
  EXPECT_EQ(s.FindCharsAddr("yz", s.Value.Address, 0), 0);
  Corvex many("a,b,,c");
  EXPECT_EQ(many.CountByte(','), 3);
  // The commas are at 2, 4 and 5, and the start position itself is included.
  EXPECT_EQ(many.CountByte(',', 4), 2);
  EXPECT_EQ(many.CountByte(',', 9), 0);
}

TEST(CorvexSearch, FindNth) {
  struct Row {
    const char* search;
    int occurrence, start, end, noCase;
    int expected;
  };
  // A negative occurrence counts from the end, and 0 finds nothing. Occurrences do not overlap:
  // "ana" stands at 2 and 4 in "banana", but the two share a byte, so the second is 0. From the
  // end the one at 4 comes first, and then -2 is 0.
  const Row rows[] = {
      {"a", 2, 1, 0, 0, 4},
      {"ana", 2, 1, 0, 0, 0},
      {"ana", 1, 1, 0, 0, 2},
      {"a", -2, 1, 0, 0, 4},
      {"a", -1, 1, 0, 0, 6},
      {"a", 4, 1, 0, 0, 0},
      {"an", 4, 1, 0, 0, 0},
      {"AN", 2, 1, 0, 1, 4},
      {"ana", -1, 1, 0, 0, 4},
      {"ana", -2, 1, 0, 0, 0},
      {"a", 0, 1, 0, 0, 0},
      {"", 1, 1, 0, 0, 0},
      {"a", 1, 3, 0, 0, 4},
      {"A", -3, 1, 0, 1, 2},
      // 3 * 0x55555556 wraps to a small number in 32 bits and would let the search run.
      {"ana", 0x55555556, 1, 0, 0, 0},
  };
  Corvex s("banana");
  for (const Row& r : rows) {
    EXPECT_EQ(s.FindNth(r.search, r.occurrence, r.start, r.end, r.noCase), r.expected)
        << "'" << r.search << "' n " << r.occurrence << " start " << r.start << " nocase "
        << r.noCase;
  }
}

TEST(CorvexSearch, Count) {
  struct Row {
    const char* value;
    const char* search;
    int step, start, end, noCase, softClip, overlap;
    int expected;
  };
  // With overlap, "aa" in "aaaa" counts at 1, 2 and 3; without it, at 1 and 3. softClip decides
  // about a match that starts inside the range and ends outside: in "aaab" with end 3, "ab" covers
  // 3 to 4 and counts only with softClip 1. A step of 3 over "abXabXab" tries 1, 4 and 7.
  const Row rows[] = {
      {"aaaa", "aa", 1, 1, 0, 0, 1, 1, 3},
      {"aaaa", "aa", 1, 1, 0, 0, 1, 0, 2},
      {"aaab", "ab", 1, 1, 3, 0, 1, 1, 1},
      {"aaab", "ab", 1, 1, 3, 0, 0, 1, 0},
      {"abab", "AB", 1, 1, 0, 1, 1, 1, 2},
      {"ababa", "aba", 1, 1, 0, 0, 1, 1, 2},
      {"ababa", "aba", 1, 1, 0, 0, 1, 0, 1},
      {"a,b,c", ",", 1, 1, 0, 0, 1, 1, 2},
      {"", "a", 1, 1, 0, 0, 1, 1, 0},
      {"abc", "", 1, 1, 0, 0, 1, 1, 0},
      {"xaxa", "a", 2, 1, 0, 0, 1, 1, 0},  // candidates 1 and 3 only
      // After a hit the next candidate is the first one past the match; adding a whole step
      // instead would skip the match at 5.
      {"abcdabcd", "abcd", 2, 1, 0, 0, 1, 1, 2},
      {"abXabXab", "ab", 3, 1, 0, 0, 1, 1, 3},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(s.Count(r.search, r.step, r.start, r.end, r.noCase, r.softClip, r.overlap),
              r.expected)
        << "'" << r.value << "' '" << r.search << "' step " << r.step << " end " << r.end
        << " soft " << r.softClip << " overlap " << r.overlap;
  }
}

TEST(CorvexSearch, PrefixesSuffixesAndAlphabets) {
  Corvex s("abc");
  EXPECT_TRUE(s.StartsWith(""));
  // Trailing blanks of the prefix are ignored unless the third argument is 0, as on the next line.
  EXPECT_TRUE(s.StartsWith("ab   "));
  EXPECT_FALSE(s.StartsWith("ab   ", 1, 0));
  EXPECT_FALSE(s.StartsWith("abcd"));
  // A second argument of 0 ignores case.
  EXPECT_TRUE(s.StartsWith("AB", 0));
  EXPECT_FALSE(s.StartsWith("AB"));
  EXPECT_TRUE(s.EndsWith("bc"));
  Corvex host("host.local");
  EXPECT_TRUE(host.EndsWith(".LOCAL", 0, 1));
  EXPECT_TRUE(s.ContainsA("xyzc"));
  // A second text is searched in place of the value, which has no "z".
  EXPECT_TRUE(s.ContainsA("xyz", "zz"));
  EXPECT_FALSE(s.ContainsA("xyz", ""));  // an empty test text means the value
  // A set of blanks alone counts as empty here; the next check passes 0 to make the blank a real
  // member.
  EXPECT_FALSE(s.ContainsA("   "));
  EXPECT_TRUE(s.ContainsA(" ", "a b", 0));
  EXPECT_TRUE(s.ContainsChar("cz"));
  EXPECT_FALSE(s.ContainsChar(""));
  EXPECT_FALSE(s.ContainsChar("c", "ab"));
  EXPECT_TRUE(s.ContainsByte('b'));
  EXPECT_FALSE(s.ContainsByte('b', "xyz"));
}

TEST(CorvexSearch, FindEndOfString) {
  Corvex s;
  const char utf16[] = {0x41, 0, 0, 0x01, 0, 0};
  // Without the even-offset rule the units 0x0041 0x0100 would end at the zero pair at byte 2.
  EXPECT_EQ(s.FindEndOfString(2, utf16, 6), 5);
  const char ansi[] = {'a', 'b', 0, 'c'};
  EXPECT_EQ(s.FindEndOfString(0, ansi, 4), 3);
  // The two bytes hold no terminator, so the answer is their length.
  EXPECT_EQ(s.FindEndOfString(1, ansi, 2), 2);
  const char full[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(s.FindEndOfString(2, full, 8), 8);
  // Type 3 does not stop at the zero byte at 3 and answers the full length.
  EXPECT_EQ(s.FindEndOfString(3, ansi, 4), 4);
  EXPECT_EQ(s.FindEndOfString(2, nullptr, 4), 0);
}

TEST(CorvexSearch, MemorySearchesIgnoringCase) {
  Corvex s;
  const std::string text = "xxAbcaBC";
  const char* base = text.data();
  // The capital at offset 2 comes before the small letter at 5, so it is the first match when case
  // is ignored.
  EXPECT_EQ(s._memichr(base, 'a', 8), base + 2);
  EXPECT_EQ(s._memichr(base, 'C', 8), base + 4);
  EXPECT_EQ(s._memichr(base, 'q', 8), nullptr);
  EXPECT_EQ(s._memichrs("abc", base, base + 5), base + 2);
  // The last pointer is the last place where a match may start, and it is included. The match at 5
  // runs on to offset 7, so a caller must leave the rest of the text readable behind that pointer.
  // With the last start at 4 the same search answers null.
  EXPECT_EQ(s._memichrs("abc", base + 3, base + 5), base + 5);
  EXPECT_EQ(s._memichrs("abc", base + 3, base + 4), nullptr);
  // The case-sensitive form passes over "Abc" at 2 and finds "aBC" at 5.
  EXPECT_EQ(s._memchrs("aBC", base, base + 5), base + 5);
  EXPECT_EQ(s._memchrs("aBC", base, base + 4), nullptr);
}

}  // namespace

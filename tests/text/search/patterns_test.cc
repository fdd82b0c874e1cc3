/*
 * Checks pattern matching and the pairing of nested brackets. Mode 0 looks for the pattern as
 * plain text and mode 2 as a regular expression; the rows with modes 1 and 3 find nothing. Match
 * answers where a match starts, while the FindMatch forms also write its end back through their
 * position arguments. Positions count from 1 in the whole value, even when the search starts
 * later.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexPatterns, Match) {
  struct Row {
    const char* value;
    const char* pattern;
    int start, end, mode, noCase;
    int expected;
  };
  // A start of 3 skips the "b" at 2 and finds the one at 4; a start of 5 lies past the four bytes
  // and answers 0. Mode 1 answers 0 for the same text that mode 0 finds at 2.
  const Row rows[] = {
      {"abcb", "b", 1, 0, 0, 0, 2},     {"abcb", "B", 1, 0, 0, 1, 2},
      {"abcb", "b", 3, 0, 0, 0, 4},     {"abcb", "b", 5, 0, 0, 0, 0},
      {"abcb", "b", 1, 0, 1, 0, 0},     {"abcb", "b", 1, 0, 3, 0, 0},
      {"xabbbc", "ab+", 1, 0, 2, 0, 2}, {"xabbbc", "AB+", 1, 0, 2, 1, 2},
      {"xabbbc", "AB+", 1, 0, 2, 0, 0}, {"xabbbc", "b", 4, 0, 2, 0, 4},
      {"xabbbc", "^b", 4, 0, 2, 0, 4},  // the range is the searched text
      {"abc", "(", 1, 0, 2, 0, 0},      // a pattern that does not compile matches nothing
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(s.Match(r.pattern, r.start, r.end, r.mode, r.noCase), r.expected)
        << "'" << r.value << "' '" << r.pattern << "' start " << r.start << " mode " << r.mode;
  }
}

TEST(CorvexPatterns, FindMatchReportsTheWholeMatch) {
  struct Row {
    std::string value;
    const char* pattern;
    int start, end, mode;
    int expectedStart, expectedEnd;
    const char* text;
  };
  // The end is the start plus the match length minus 1, so an empty match at 1 reports 1 and 0,
  // while no match reports 0 and 0. From 3, "[0-9]+" passes over the digit at 2 and reports "22"
  // at 4 to 5. The value with a zero byte is built with its length, as a plain literal would end
  // there.
  const Row rows[] = {
      // The end comes from the engine: growing a text until the engine answers would stop at
      // 'ab' and cut every longer match short.
      {"xabbbc", "ab+", 1, 0, 2, 2, 5, "abbb"},
      {"a1b22c333", "[0-9]+", 3, 0, 2, 4, 5, "22"},
      {std::string("a\0bc", 4), "b.", 1, 0, 2, 3, 4, "bc"},
      {"abc", "x*", 1, 0, 2, 1, 0, ""},  // an empty match
      {"abcdef", "cd", 1, 0, 0, 3, 4, "cd"},
      {"abcdef", "zz", 1, 0, 0, 0, 0, ""},
      {"abcdef", "cd", 1, 0, 1, 0, 0, ""},
      {"abcdef", "cd", 5, 2, 2, 0, 0, ""},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    // Copied because the call overwrites both, and the row is constant.
    int start = r.start, end = r.end;
    EXPECT_EQ(s.FindMatch(r.pattern, start, end, r.mode), r.text) << r.pattern;
    EXPECT_EQ(start, r.expectedStart) << r.pattern;
    EXPECT_EQ(end, r.expectedEnd) << r.pattern;
  }
}

TEST(CorvexPatterns, FindMatchIsLinearOnALongMatch) {
  // The run fills positions 2 to 200001. Trying every length in turn would touch about 20 billion
  // bytes, which would show as a very long run rather than as a failed check.
  Corvex s("x" + std::string(200000, 'a') + "y");
  int start = 1, end = 0;
  s.FindMatchPosition("a+", start, end, 2);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 200001);
}

TEST(CorvexPatterns, MatchBrackets) {
  struct Row {
    const char* value;
    const char* left;
    const char* right;
    int start;
    int expected;
  };
  const Row rows[] = {
      {"a(b(c)d)e", "(", ")", 1, 8},
      {"a(b(c)d)e", "(", ")", 4, 6},
      {"x/* /* */ */", "/*", "*/", 1, 11},
      {"a|b|c", "|", "|", 1, 0},
      {"a)b(c)", "(", ")", 1, 6},
      {"a(b", "(", ")", 1, 0},
      {"()", "", ")", 1, 0},
      {"(", "(", ")", 1, 0},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(s.MatchBrackets(r.left, r.right, r.start), r.expected)
        << "'" << r.value << "' " << r.left << r.right << " from " << r.start;
  }
}

}  // namespace

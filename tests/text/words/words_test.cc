/*
 * Drives the word functions of Corvex and its text wrapping through tables of small inputs and
 * compares the answers with fixed results. Each table row builds a new Corvex, so the calls that
 * change the value in place, Capitalize, Squeeze and WrapText, can't affect the next row; their
 * result is read back with GetValue. Positions count from 1, which leaves 0 free to mean that no
 * word was found.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexWords, Bounds) {
  struct Row {
    const char* value;
    bool start;  // WordStart, else WordEnd
    // The direction reaches WordStart only; in the WordEnd rows it is filler.
    int position, textType, direction;
    const char* charList;
    int smart;
    int expected;
  };
  // With the list " '" the apostrophe inside "don't" stays in the word (5) and so does the one
  // closing "runnin'" (7), but not the one after the single letter of "a'" (1). Smart keeps
  // "12/31" whole and ends at 5, where the plain call stops at 2. Type 1 steps over "&amp;" to the
  // b at 9, while type 0 takes its "amp" for a word and answers 4.
  const Row rows[] = {
      {"ab cd", false, 1, 0, 1, "", 0, 2},     {"ab cd", false, 3, 0, 1, "", 0, 0},
      {"ab cd", false, 5, 0, 1, "", 0, 5},     {"ab.", false, 3, 0, 1, "", 0, 0},
      {"ab cd", false, 0, 0, 1, "", 0, 0},     {"don't", false, 1, 0, 1, "", 0, 3},
      {"don't x", false, 1, 0, 1, " '", 0, 5}, {"runnin' x", false, 1, 0, 1, " '", 0, 7},
      {"a' x", false, 1, 0, 1, " '", 0, 1},    {"1,000.50 x", false, 1, 0, 1, "", 1, 8},
      {"12/31 x", false, 1, 0, 1, "", 1, 5},   {"12/31 x", false, 1, 0, 1, "", 0, 2},
      {"a-b c", false, 1, 2, 1, "", 0, 3},     {"ab\tc", false, 1, 8, 1, "", 0, 2},
      {"a-b", false, 1, 8, 1, "", 0, 1},       {"a &amp; b", true, 3, 1, 1, "", 0, 9},
      {"a &amp; b", true, 3, 0, 1, "", 0, 4},  {"  ab", true, 1, 0, 1, "", 0, 3},
      {"ab  ", true, 3, 0, 1, "", 0, 0},       {"ab cd", true, 5, 0, -1, "", 0, 4},
      {"ab cd", true, 3, 0, -1, "", 0, 1},     {"  cd", true, 2, 0, -1, "", 0, 0},
      {"ab|cd", true, 1, 0, 1, "|", 0, 1},     {"ab|cd", true, 3, 0, 1, "|", 0, 4},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    int answer = r.start ? s.WordStart(r.position, r.textType, r.direction, r.charList)
                         : s.WordEnd(r.position, r.textType, r.charList, r.smart);
    EXPECT_EQ(answer, r.expected) << (r.start ? "WordStart" : "WordEnd") << " '" << r.value
                                  << "' at " << r.position << " type " << r.textType;
  }
}

TEST(CorvexWords, CountFindAndGet) {
  Corvex s("Hello, world. 1,000");
  // The plain count sees "Hello", "world", "1" and "000"; the smart one below keeps "1,000"
  // together and gets 3.
  EXPECT_EQ(s.CountWords(), 4);
  EXPECT_EQ(s.CountWords(1, 0, "", 1), 3);
  // Position 8 is the w of "world", so "Hello" is left out.
  EXPECT_EQ(s.CountWords(8), 3);
  EXPECT_EQ(s.GetWord(3, 1, 0, "", 1), "1,000");
  EXPECT_EQ(s.GetWord(-1, 0, 0, "", 1), "000");  // backwards the comma still separates first

  Corvex t("one two three");
  int start = -1, end = -1;
  EXPECT_EQ(t.FindWord(-1, 0, 0, start, end), "three");
  EXPECT_EQ(start, 9);
  EXPECT_EQ(end, 13);
  // A miss writes 0 to both outputs, so the 9 and 13 of the call before don't linger.
  EXPECT_EQ(t.FindWord(4, 1, 0, start, end), "");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(t.FindWord(2, 1, 0, start, end), "two");
  EXPECT_EQ(start, 5);
  EXPECT_EQ(t.GetWord(-2), "two");
  EXPECT_EQ(t.GetWord(-3), "one");
  EXPECT_EQ(t.GetWord(-4), "");
  EXPECT_EQ(t.GetWord(0), "");
  Corvex dash("a-b c");
  EXPECT_EQ(dash.CountWords(1, 2), 2);
}

TEST(CorvexWords, CapitalizeAndSqueeze) {
  struct Row {
    const char* value;
    bool capitalize;
    int count, start, end, textType;
    const char* expected;
  };
  // A count of 0 sets no limit and an end of 0 means the end of the value. The start 2 lies inside
  // "ab", whose b stays small because it doesn't begin a word.
  const Row rows[] = {
      {"hello, world", true, 0, 1, 0, 0, "Hello, World"},
      {"hello, world", true, 2, 1, 0, 0, "Hello, world"},  // the space after the comma counts
      {"ab cd ef", true, 0, 4, 5, 0, "ab Cd ef"},
      {"ab cd", true, 0, 2, 0, 0, "ab Cd"},
      {"  a   b  ", false, 0, 0, 0, 2, "a b"},
      {"a, b;c", false, 0, 0, 0, 0, "a b c"},
      {" ,;. ", false, 0, 0, 0, 0, ""},
      {"one", false, 0, 0, 0, 0, "one"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    if (r.capitalize) {
      s.Capitalize(r.count, r.start, r.end);
    } else {
      s.Squeeze(r.textType);
    }
    EXPECT_EQ(s.GetValue(), r.expected) << "'" << r.value << "'";
  }
}

TEST(CorvexWords, WrapText) {
  struct Row {
    const char* name;
    const char* value;
    int width, keep, left;
    const char* expected;
  };
  // In the first row "The quick" takes 9 columns and "brown" would make it 15, so the line breaks
  // there. A word wider than the limit stays whole. Without keep a single line break turns into a
  // blank, but empty lines between paragraphs survive.
  const Row rows[] = {
      {"sentence", "The quick brown fox jumps", 10, 0, 0, "The quick\r\nbrown fox\r\njumps"},
      {"long word", "abcdefghijklmnopq", 10, 0, 0, "abcdefghijklmnopq"},
      {"long word breaks after", "abcdefghijklmnopq rs", 10, 0, 0, "abcdefghijklmnopq\r\nrs"},
      {"paragraphs", "aaa bbb\r\nccc\r\n\r\nddd", 20, 0, 0, "aaa bbb ccc\r\n\r\nddd"},
      {"two blank lines", "a\r\n\r\n\r\nb", 20, 0, 0, "a\r\n\r\n\r\nb"},
      {"break before space", "a\r\n b", 20, 0, 0, "a b"},
      {"blanks before breaks", "a  \r\nb\t\r\n", 3, 1, 0, "a\r\nb\r\n"},
      {"keeps breaks", "aaa bbb\r\nccc ddd eee", 7, 1, 0, "aaa bbb\r\nccc ddd\r\neee"},
      {"keep and short", "a\r\nb", 10, 1, 0, "a\r\nb"},
      {"left", "  aaa bbb  \r\n   ccc", 5, 1, 1, "aaa\r\nbbb\r\nccc"},
      {"left keeps a blank before the break", " aaa  bbb", 4, 0, 1, "aaa \r\nbbb"},
      {"wide enough", "ab cd", 5, 1, 0, "ab cd"},
      {"tab breaks", "aaa\tbbb", 4, 0, 0, "aaa\r\nbbb"},
      {"a lone CR is text", "aaa\rbbb ccc", 7, 1, 0, "aaa\rbbb\r\nccc"},
      {"a CR at the end is text", "aaa bbb\r", 4, 1, 0, "aaa\r\nbbb\r"},
      {"no width", "a b", 0, 0, 0, "a b"},
      // An empty value has no buffer: without the early return a null address reached memchr.
      {"empty", "", 10, 0, 0, ""},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    s.WrapText(r.width, r.keep, r.left);
    EXPECT_EQ(s.GetValue(), r.expected) << r.name;
  }
}

// A CR LF deep in a long value still ends its line: read as text, "b\r\nde fg hi" would be
// one line wider than 10 and break again.
TEST(CorvexWords, WrapTextFindsLineBreaksFarIn) {
  // The word and " b" fill offsets 0 to 4094, which puts the CR at 4095 and the LF at 4096, on
  // either side of a 4 KiB boundary.
  const std::string longWord(4093, 'a');
  Corvex s(longWord + " b\r\nde fg hi");
  s.WrapText(10, 1, 0);
  EXPECT_EQ(s.GetValue(), longWord + "\r\nb\r\nde fg hi");
}

}  // namespace

/*
 * Orders, thins and searches the line list of a Corvex and compares the outcome with tables of
 * expected results. SetLines loads a row's lines into a fresh object, one call does the work, and
 * LinesOf reads the list back, so rows cannot influence one another. InLine is judged by the
 * position it returns instead. One sort test works on a delimited value rather than on lines, and
 * there the separator also joins the sorted pieces again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lines_of.h"
#include "text/corvex.h"

namespace {

using Lines = std::vector<std::string>;

// Type 1 folds case, type 2 compares bytes, so "C" comes before "a", and type 4 goes by length.
// Lines of equal length fall back to their text: "bb" and "aa" both have two bytes, so "aa" comes
// first. Type 3 selects no order and leaves the lines as they were.
TEST(CorvexLinesSort, ThreeOrders) {
  struct Row {
    Lines lines;
    int type;
    Lines expected;
  };
  const Row rows[] = {
      {{"b", "C", "a"}, 1, {"a", "b", "C"}},
      {{"b", "C", "a"}, 2, {"C", "a", "b"}},
      {{"ccc", "a", "bb", "aa"}, 4, {"a", "aa", "bb", "ccc"}},
      {{"b", "C", "a"}, 3, {"b", "C", "a"}},
      {{"b", "", "a", ""}, 1, {"", "", "a", "b"}},
      {{"b", "", "a"}, 2, {"", "a", "b"}},
      {{"b", "", "a"}, 4, {"", "a", "b"}},
      // Trailing spaces do not count; equal lines keep their order.
      {{"b  ", "a", "b"}, 2, {"a", "b  ", "b"}},
      {{"B", "a", "b"}, 1, {"a", "B", "b"}},
      {{"bb ", "c", "ab"}, 4, {"c", "ab", "bb "}},
      // Bytes above 127 sort after ASCII.
      {{"\xC3\xA9", "z", "a"}, 2, {"a", "z", "\xC3\xA9"}},
  };
  for (const Row& row : rows) {
    Corvex s;
    SetLines(s, row.lines);
    s.Sort(row.type);
    EXPECT_EQ(LinesOf(s), row.expected) << Shown(row.lines) << " type " << row.type;
  }
  // Sorting an object that has no lines must not create the queue as a side effect.
  Corvex none;
  none.Sort(1);
  EXPECT_FALSE(none.Lines);
}

// The comparison functions answer -1, 0 or 1 and ignore trailing spaces. That is why SortLength
// sees "b" and "a  " as equally long and lets the text decide, giving 1.
TEST(CorvexLinesSort, OrderFunctions) {
  Corvex s;
  EXPECT_EQ(s.SortCaseInsensitive({"abc"}, {"ABD"}), -1);
  EXPECT_EQ(s.SortCaseInsensitive({"abc "}, {"ABC"}), 0);
  EXPECT_EQ(s.SortCaseSensitive({"abc"}, {"ABC"}), 1);
  EXPECT_EQ(s.SortCaseSensitive({"ab"}, {"abc"}), -1);
  EXPECT_EQ(s.SortLength({"zz"}, {"aaa"}), -1);
  EXPECT_EQ(s.SortLength({"b"}, {"a  "}), 1);
}

// With a separator, Sort works on the value: it cuts it into pieces, orders them and joins them
// again. A quoted piece stays whole and keeps its quotes, so the comma in "#z,y#" neither splits
// nor moves. With clip and left both set, " b , a " loses the spaces around its pieces and becomes
// "a,b".
TEST(CorvexLinesSort, DelimitedValue) {
  struct Row {
    const char* value;
    int type;
    const char* separator;
    const char* quote;
    int clip, left;
    const char* expected;
  };
  const Row rows[] = {
      {"b,C,a", 1, ",", "", 0, 0, "a,b,C"},
      {"b,C,a", 2, ",", "", 0, 0, "C,a,b"},
      {"#z,y#,x,#a#", 2, ",", "#", 0, 0, "#a#,x,#z,y#"},
      {" b , a ", 1, ",", "", 1, 1, "a,b"},
  };
  for (const Row& row : rows) {
    Corvex s(row.value);
    s.Sort(row.type, row.separator, row.quote, "", row.clip, row.left);
    EXPECT_EQ(s.GetValue(), row.expected) << row.value;
    // The pieces must not stay behind as lines of the object.
    EXPECT_EQ(s.Records(), 0);
  }
  // Positions count from 1, so GetValuePtr(2, 2) covers just the ";" of "b;a".
  Corvex own("b;a");
  own.Sort(2, own.GetValuePtr(2, 2));  // the separator lies in the value that is rewritten
  EXPECT_EQ(own.GetValue(), "a;b");
}

// A line stays when it contains the include text and lacks the exclude text; an empty text
// switches its condition off. "bx" passes include "x" but is dropped by exclude "b". With clip the
// include text "x " is matched as "x" and so finds "ax" too, while the kept line "x " retains its
// own space.
TEST(CorvexLinesFilter, IncludeAndExclude) {
  struct Row {
    Lines lines;
    const char* include;
    const char* exclude;
    int noCase, clip;
    Lines expected;
  };
  const Row rows[] = {
      {{"ax", "b", "x"}, "x", "", 0, 0, {"ax", "x"}},
      {{"ax", "b", "x"}, "", "x", 0, 0, {"b"}},
      {{"ax", "b", "x"}, "X", "", 1, 0, {"ax", "x"}},
      {{"ax", "b", "x"}, "X", "", 0, 0, {}},
      {{"ax", "b", "x"}, "", "", 0, 0, {"ax", "b", "x"}},
      {{"ax", "bx", "x"}, "x", "b", 0, 0, {"ax", "x"}},
      {{"ax", "", "x "}, "x ", "", 0, 0, {"x "}},
      {{"ax", "", "x "}, "x ", "", 0, 1, {"ax", "x "}},
      {{"ax", "AX", "b"}, "", "a", 1, 0, {"b"}},
  };
  for (const Row& row : rows) {
    Corvex s;
    SetLines(s, row.lines);
    s.Filter(row.include, row.exclude, row.noCase, row.clip);
    EXPECT_EQ(LinesOf(s), row.expected)
        << Shown(row.lines) << " +'" << row.include << "' -'" << row.exclude << "'";
  }
}

// RemoveLines answers how many lines it dropped. Without an argument those are the empty ones and
// the ones holding just spaces.
TEST(CorvexLinesFilter, RemoveBlankAndAlphabetLines) {
  Corvex s;
  SetLines(s, {"a", "", "  ", "b"});
  EXPECT_EQ(s.RemoveLines(), 2);
  EXPECT_EQ(LinesOf(s), (Lines{"a", "b"}));

  // A line goes when nothing but alphabet characters and spaces is in it, so "- -" is dropped
  // although the alphabet has no space.
  SetLines(s, {"a", "--", "", "- -"});
  EXPECT_EQ(s.RemoveLines("-"), 3);
  EXPECT_EQ(LinesOf(s), (Lines{"a"}));

  // An alphabet of spaces acts like none at all: " " goes, and "b-" stays.
  SetLines(s, {"a", " ", "b-"});
  EXPECT_EQ(s.RemoveLines("  "), 1);
  EXPECT_EQ(LinesOf(s), (Lines{"a", "b-"}));

  Corvex none;
  EXPECT_EQ(none.RemoveLines(), 0);
  EXPECT_EQ(none.RemoveLines("x"), 0);
}

// InLine answers the position of the first hit, counted from 1, or 0 for no hit. An empty search
// text matches an empty line, not every line, and with clip a line of spaces counts as empty too.
TEST(CorvexLinesFilter, InLineFindsTheFirstMatch) {
  struct Row {
    Lines lines;
    const char* search;
    // An end of 0 or past the list means the last line, and a step of 0 moves like 1. A negative
    // step searches from the higher bound down, so -1 over 1..0 starts at the last line. The
    // stride counts from the bound as given: step -2 from 9 visits 9, 7, 5, 3, and from 10 it
    // reaches 2 but not 3. For where, 0 accepts a hit anywhere, 1 at the start of the line and 2
    // at its end.
    int step, start, end, noCase, wholeLine, where, clip;
    int expected;
  };
  const Row rows[] = {
      {{"abc", "b", "xb"}, "b", 1, 1, 0, 0, 0, 0, 0, 1},
      {{"abc", "b", "xb"}, "b", 1, 1, 0, 0, 1, 0, 0, 2},
      {{"abc", "b", "xb"}, "b", 1, 1, 0, 0, 0, 1, 0, 2},
      {{"abc", "b", "xb"}, "b", 1, 1, 0, 0, 0, 2, 0, 2},
      {{"abc", "bc", "xb"}, "b", 1, 1, 0, 0, 0, 1, 0, 2},
      {{"abc", "x", "xb"}, "b", 1, 1, 0, 0, 0, 2, 0, 3},
      {{"b", "x", "b"}, "b", -1, 1, 0, 0, 0, 0, 0, 3},
      {{"b", "x", "b"}, "b", 1, 3, 1, 0, 0, 0, 0, 0},
      {{"b", "x", "b"}, "b", -1, 3, 1, 0, 0, 0, 0, 3},
      // Without the mend a backward search from past the end read lines that do not exist.
      {{"b", "x", "b"}, "b", -1, 10, 0, 0, 0, 0, 0, 3},
      {{"b", "x", "b", "x"}, "b", -2, 9, 1, 0, 0, 0, 0, 3},
      {{"b", "x", "b"}, "b", -2, 10, 1, 0, 0, 0, 0, 0},
      {{"b", "x", "b"}, "b", -1, 2147483647, 0, 0, 0, 0, 0, 3},
      {{"b", "x", "b", "b"}, "b", 2, 2, 0, 0, 0, 0, 0, 4},
      {{"b", "x", "b"}, "b", 0, 2, 0, 0, 0, 0, 0, 3},
      {{"b", "x", "b"}, "b", 1, 1, 99, 0, 0, 0, 0, 1},
      {{"ABC", "abc"}, "abc", 1, 1, 0, 1, 0, 0, 0, 1},
      {{"xABCx", "abc"}, "abc", 1, 1, 0, 1, 0, 0, 0, 1},
      {{"ABC", "abc"}, "abc", 1, 1, 0, 0, 0, 0, 0, 2},
      {{"ab ", "ab"}, "ab", 1, 1, 0, 0, 1, 0, 0, 2},
      {{"ab ", "ab"}, "ab", 1, 1, 0, 0, 1, 0, 1, 1},
      {{"xab  ", "ab"}, "ab ", 1, 1, 0, 0, 0, 2, 1, 1},
      {{"a", " ", "", "b"}, "", 1, 1, 0, 0, 0, 0, 0, 3},
      {{"a", " ", "", "b"}, "", 1, 1, 0, 0, 0, 0, 1, 2},
      {{"a", "b"}, "", 1, 1, 0, 0, 0, 0, 1, 0},
      {{"1-2", "3"}, "-", 1, 1, 0, 1, 0, 0, 0, 1},
      {{}, "b", 1, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    Corvex s;
    SetLines(s, row.lines);
    EXPECT_EQ(s.InLine(row.search, row.step, row.start, row.end, row.noCase, row.wholeLine,
                       row.where, row.clip),
              row.expected)
        << Shown(row.lines) << " '" << row.search << "' step " << row.step << " " << row.start
        << ".." << row.end << " noCase " << row.noCase << " whole " << row.wholeLine << " where "
        << row.where << " clip " << row.clip;
  }
}

}  // namespace

/*
 * Cuts a Corvex value into lines and checks the pieces: at separators with optional quotes, at
 * fixed lengths, at pattern matches, and between delimiter pairs. The value is the input and the
 * line list the output, which a new split replaces entirely. Split additionally records on each
 * line which quotes it took off and keeps the end of the last separator in EndOfLastLine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lines_of.h"
#include "text/corvex.h"

namespace {

using Lines = std::vector<std::string>;

// The members up to nested are handed to Split in this order; expected and quoted describe the
// lines it should leave.
struct SplitRow {
  const char* value;
  const char* separator;
  const char* quoteStart;
  const char* quoteEnd;
  // With removeQuotes 0 the quotes stay in the piece and with 1 the outer ones come off. With 4 a
  // doubled double quote inside also becomes a single one, while doubled apostrophes stay. clip
  // cuts trailing spaces. left moves the text to the front but keeps the length, so "  b" turns
  // into "b  " unless clip is set as well.
  int removeQuotes, clip, left;
  const char* alternatives;
  int nested;
  Lines expected;
  // 3 means both quotes were taken off, 1 just the opening one, and 0 none, which includes quotes
  // that were left in place. A piece that is a lone quote counts as 3.
  std::vector<int> quoted;  // checked when given
};

// A separator at the very end yields a last empty piece, but an empty value or an empty separator
// yields no lines at all. With nested set, quotes are counted by depth: "(a(b)c,d),e" then splits
// once, after the outer bracket. Without it the first ")" closes the quote and the comma after "c"
// splits too. An alternatives mark divides the quote texts into lists paired by position, and a
// start quote without a partner closes itself, as "[" does in "[c,d[".
TEST(CorvexSplit, PiecesBetweenSeparatorsAndQuotes) {
  const SplitRow rows[] = {
      {"a,b,c", ",", "", "", 0, 0, 0, "", 0, {"a", "b", "c"}, {}},
      {"a,,b", ",", "", "", 0, 0, 0, "", 0, {"a", "", "b"}, {}},
      {"a,b,", ",", "", "", 0, 0, 0, "", 0, {"a", "b", ""}, {}},
      {",a", ",", "", "", 0, 0, 0, "", 0, {"", "a"}, {}},
      {"abc", ",", "", "", 0, 0, 0, "", 0, {"abc"}, {}},
      {"", ",", "", "", 0, 0, 0, "", 0, {}, {}},
      {"a,b", "", "", "", 0, 0, 0, "", 0, {}, {}},
      {"a, b", ", ", "", "", 0, 0, 0, "", 0, {"a", "b"}, {}},
      {"a b  c", " ", "", "", 0, 0, 0, "", 0, {"a", "b", "", "c"}, {}},
      {"a::::b", "::", "", "", 0, 0, 0, "", 0, {"a", "", "b"}, {}},
      // clip and left
      {" a , b ", ",", "", "", 0, 1, 1, "", 0, {"a", "b"}, {}},
      {" a , b ", ",", "", "", 0, 1, 0, "", 0, {" a", " b"}, {}},
      {" a ,  b", ",", "", "", 0, 0, 1, "", 0, {"a  ", "b  "}, {}},
      {"a,   ,b", ",", "", "", 0, 1, 0, "", 0, {"a", "", "b"}, {}},
      // single-byte quotes
      {"a,#b,c#,d", ",", "#", "", 0, 0, 0, "", 0, {"a", "#b,c#", "d"}, {0, 0, 0}},
      {"a,#b,c#,d", ",", "#", "", 1, 0, 0, "", 0, {"a", "b,c", "d"}, {0, 3, 0}},
      {"a,b", ",", "#", "", 1, 0, 0, "", 0, {"a", "b"}, {0, 0}},
      {"#,#", ",", "#", "", 1, 0, 0, "", 0, {","}, {3}},
      {"a,#", ",", "#", "", 1, 0, 0, "", 0, {"a", ""}, {0, 3}},
      {"#x,y", ",", "#", "", 1, 0, 0, "", 0, {"x,y"}, {1}},
      {"a,#,b", ",", "#", "", 1, 0, 0, "", 0, {"a", ",b"}, {0, 1}},
      {"(a(b)c,d),e", ",", "(", ")", 0, 0, 0, "", 1, {"(a(b)c,d)", "e"}, {}},
      {"(a(b)c,d),e", ",", "(", ")", 0, 0, 0, "", 0, {"(a(b)c", "d)", "e"}, {}},
      {"\"\"\"hi\"\"\",x", ",", "\"", "", 4, 0, 0, "", 0, {"\"hi\"", "x"}, {3, 0}},
      {"'say ''hi''',x", ",", "'", "", 4, 0, 0, "", 0, {"say ''hi''", "x"}, {3, 0}},
      // Quotes come off before clipping, so a quote followed by spaces stays.
      {"#a, b # , c", ",", "#", "", 1, 1, 1, "", 0, {"a, b #", "c"}, {1, 0}},
      {"#a, b#  , c", ",", "#", "", 1, 1, 1, "", 0, {"a, b#", "c"}, {1, 0}},
      // multi-byte separators and quotes
      {"a, <<b, c>>, d", ", ", "<<", ">>", 1, 0, 0, "", 0, {"a", "b, c", "d"}, {0, 3, 0}},
      {"<<a<<b>>c>>|d", "|", "<<", ">>", 1, 0, 0, "", 1, {"a<<b>>c", "d"}, {3, 0}},
      {"[a,b],c", ",", "[", "]]", 0, 0, 0, "", 0, {"[a,b],c"}, {}},
      {"[a,b]],c", ",", "[", "]]", 1, 0, 0, "", 0, {"a,b", "c"}, {3, 0}},
      // alternatives
      {"a,#b,c#,%d,e%", ",", "#|%", "#|%", 1, 0, 0, "|", 0, {"a", "b,c", "d,e"}, {}},
      {"(a,b),[c,d]", ",", "(|[", ")|]", 1, 0, 0, "|", 0, {"a,b", "c,d"}, {3, 3}},
      {"(a,b),[c,d[,e", ",", "(|[", ")", 1, 0, 0, "|", 0, {"a,b", "c,d", "e"}, {}},
  };
  for (const SplitRow& row : rows) {
    Corvex s(row.value);
    s.Split(row.separator, row.quoteStart, row.quoteEnd, row.removeQuotes, row.clip, row.left,
            row.alternatives, row.nested);
    EXPECT_EQ(LinesOf(s), row.expected)
        << "'" << row.value << "' at '" << row.separator << "' quotes '" << row.quoteStart << "' '"
        << row.quoteEnd << "' remove " << row.removeQuotes;
    if (!row.quoted.empty()) {
      EXPECT_EQ(QuotedOf(s), row.quoted) << row.value;
    }
    EXPECT_EQ(s.GetValue(), row.value);
  }
}

// EndOfLastLine is the position just after the last separator, counted from 1. In "ab, cd, e" that
// separator covers bytes 7 and 8, which gives 9; in the quoted value it is byte 6, which gives 7.
TEST(CorvexSplit, EndOfLastLineFollowsTheLastSeparator) {
  Corvex s("ab, cd, e");
  s.EndOfLastLine = 99;
  s.Split(", ");
  EXPECT_EQ(s.EndOfLastLine, 9);
  s.Split(";");
  EXPECT_EQ(s.EndOfLastLine, 9);  // no separator found: left alone
  s.SetValue("#x,y#,z");
  s.Split(",", "#");
  EXPECT_EQ(s.EndOfLastLine, 7);
}

// Three lines go in and two come out, so a leftover "oldest" would show that the list was
// overwritten rather than emptied.
TEST(CorvexSplit, ReplacesTheOldLines) {
  Corvex s("a,b");
  SetLines(s, {"old", "older", "oldest"});
  s.Split(",");
  EXPECT_EQ(LinesOf(s), (Lines{"a", "b"}));
}

// A piece length of 0 gives no lines. An empty value gives one empty line when split by match but
// none when split by length. SplitBetween drops text outside the pairs, and a fourth argument of 0
// keeps the delimiters in the pieces. In "|a|b|" the second bar closes "a", so the third opens a
// piece that never closes and yields nothing.
TEST(CorvexSplit, EveryMatchAndBetween) {
  struct Row {
    const char* name;
    const char* value;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*split)(Corvex&);
    Lines expected;
  };
  const Row rows[] = {
      {"every 3", "abcdefgh", [](Corvex& s) { s.SplitEvery(3); }, {"abc", "def", "gh"}},
      {"every 4", "abcdefgh", [](Corvex& s) { s.SplitEvery(4); }, {"abcd", "efgh"}},
      {"every 0", "abc", [](Corvex& s) { s.SplitEvery(0); }, {}},
      {"every, empty", "", [](Corvex& s) { s.SplitEvery(2); }, {}},
      {"match", "a1b22c", [](Corvex& s) { s.SplitByMatch("[0-9]+"); }, {"a", "b", "c"}},
      {"match at the end", "a1b2", [](Corvex& s) { s.SplitByMatch("[0-9]"); }, {"a", "b", ""}},
      {"match at the start", "1a", [](Corvex& s) { s.SplitByMatch("[0-9]"); }, {"", "a"}},
      {"match none", "abc", [](Corvex& s) { s.SplitByMatch("[0-9]"); }, {"abc"}},
      {"match, empty value", "", [](Corvex& s) { s.SplitByMatch("x"); }, {""}},
      {"match no case", "aXbxc", [](Corvex& s) { s.SplitByMatch("x", 1); }, {"a", "b", "c"}},
      // A pattern that matches nothing at all must still move on, one byte at a time.
      {"empty match", "abc", [](Corvex& s) { s.SplitByMatch("x*"); }, {"a", "b", "c"}},
      {"empty or not", "axxbc", [](Corvex& s) { s.SplitByMatch("x*"); }, {"a", "b", "c"}},
      {"between", "<a><bc><>x", [](Corvex& s) { s.SplitBetween("<", ">"); }, {"a", "bc", ""}},
      {"between, delimiters kept",
       "<a>x<b>",
       [](Corvex& s) { s.SplitBetween("<", ">", 0, 0); },
       {"<a>", "<b>"}},
      {"between no case", "[A]x[a]", [](Corvex& s) { s.SplitBetween("[A", "]", 1); }, {"", ""}},
      {"between none", "abc", [](Corvex& s) { s.SplitBetween("<", ">"); }, {}},
      // The right delimiter is used up: it does not open the next piece.
      {"between, shared delimiter", "|a|b|", [](Corvex& s) { s.SplitBetween("|", "|"); }, {"a"}},
  };
  for (const Row& row : rows) {
    Corvex s(row.value);
    row.split(s);
    EXPECT_EQ(LinesOf(s), row.expected) << row.name;
  }
}

}  // namespace

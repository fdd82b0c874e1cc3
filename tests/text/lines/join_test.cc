#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lines_of.h"
#include "text/corvex.h"

namespace {

using Lines = std::vector<std::string>;

struct JoinRow {
  Lines lines;
  const char* boundary;
  const char* quoteStart;
  const char* quoteEnd;
  int alwaysQuote;
  const char* expected;
};

TEST(CorvexJoin, LinesWithBoundaryAndQuotes) {
  const JoinRow rows[] = {
      {{"a", "b"}, ",", "", "", 0, "a,b"},
      {{"a", "b,c"}, ",", "", "", 0, "a,b,c"},
      {{"a", "", "b"}, ",", "", "", 0, "a,,b"},
      {{"a", "b"}, "", "", "", 0, "ab"},
      {{"a", "b"}, "\r\n", "", "", 1, "a\r\nb"},
      {{"a", "b"}, ",", "#", "", 0, "a,b"},
      {{"a", "b,c"}, ",", "#", "", 0, "a,#b,c#"},
      {{"a", ""}, ",", "#", "", 1, "#a#,##"},
      {{"a", ""}, ",", "#", "", 0, "a,"},
      {{"a b", "c"}, " ", "(", ")", 0, "(a b) c"},
      // Without the mend a line that already starts with the quote got no opening quote of its
      // own ('#x#'), and Split gave back 'x'.
      {{"#x"}, ",", "#", "", 1, "##x#"},
      {{"x#"}, ",", "#", "", 1, "#x##"},
      // Without the mend only the first byte of each quote was written ('<a,b>'), which a
      // split at '<<' and '>>' does not read as quotes.
      {{"a,b", "c"}, ",", "<<", ">>", 0, "<<a,b>>,c"},
      {{"a"}, ",", "<<", "", 1, "<<a<<"},
      // A quote inside a line would open a quote in Split, and a closing quote at its end would
      // be taken off: such lines are quoted.
      {{"a(b", "c"}, ",", "(", ")", 0, "(a(b),c"},
      {{"b)", "c)d"}, ",", "(", ")", 0, "(b)),c)d"},
  };
  for (const JoinRow& row : rows) {
    Corvex s("old value");
    SetLines(s, row.lines);
    s.Join(row.boundary, row.quoteStart, row.quoteEnd, row.alwaysQuote);
    EXPECT_EQ(s.GetValue(), row.expected)
        << Shown(row.lines) << " quote '" << row.quoteStart << "' always " << row.alwaysQuote;
    EXPECT_EQ(LinesOf(s), row.lines);
  }
}

// Splitting a joined value gives the lines back.
TEST(CorvexJoin, SplitGivesTheLinesBack) {
  const JoinRow rows[] = {
      {{"a", "b,c", "d"}, ",", "#", "", 0, nullptr},
      {{"a", "b,c", "", "d"}, ",", "#", "", 1, nullptr},
      {{"(x", "y)", "z"}, ",", "(", ")", 0, nullptr},
      {{"(x", "y)", "z"}, ",", "(", ")", 1, nullptr},
      {{"<<x", "y>>", "z"}, ",", "<<", ">>", 1, nullptr},
      {{"a,b", "", "c"}, ",", "<<", ">>", 1, nullptr},
      {{"a,b", "c"}, ",", "$$", "", 0, nullptr},
      {{"a b", "c"}, " ", "'", "", 0, nullptr},
      {{"a, b", "c"}, ", ", "\"", "", 0, nullptr},
      {{"say \"hi\"", "x"}, ",", "\"", "", 0, nullptr},
      {{"k=(1,2)", "v"}, ",", "(", ")", 0, nullptr},
  };
  for (const JoinRow& row : rows) {
    Corvex s;
    SetLines(s, row.lines);
    s.Join(row.boundary, row.quoteStart, row.quoteEnd, row.alwaysQuote);
    std::string joined = s.GetValue();
    s.Split(row.boundary, row.quoteStart, row.quoteEnd, 1);
    EXPECT_EQ(LinesOf(s), row.lines)
        << "joined '" << joined << "' quote '" << row.quoteStart << "' always " << row.alwaysQuote;
  }
}

// Lines that Split unquoted are quoted again by Join with pAlwaysQuote 2.
TEST(CorvexJoin, QuotesAgainWhatSplitUnquoted) {
  const char* values[] = {"#a#,b,#c,d#", "##,x", "(a,b),(c),d"};
  const char* quotes[][2] = {{"#", ""}, {"#", ""}, {"(", ")"}};
  for (size_t i = 0; i < std::size(values); ++i) {
    Corvex s(values[i]);
    s.Split(",", quotes[i][0], quotes[i][1], 1);
    s.Join(",", quotes[i][0], quotes[i][1], 2);
    EXPECT_EQ(s.GetValue(), values[i]);
  }
}

TEST(CorvexJoin, EmptiesTheValueAndTrimsTheBuffer) {
  Corvex s("old");
  s.Join(",");
  EXPECT_EQ(s.GetValue(), "");

  s.UseBuffer = 0;
  SetLines(s, {"alpha", "beta", "gamma"});
  s.Join(", ");
  EXPECT_EQ(s.GetValue(), "alpha, beta, gamma");
  EXPECT_EQ(s.UseBuffer, 0);
  EXPECT_EQ(s.Capacity(), s.Len());
  EXPECT_EQ(s.Length(), 18);  // no consistency report either

  SetLines(s, {"", ""});
  s.Join("");
  EXPECT_EQ(s.Len(), 0);
}

TEST(CorvexJoin, BoundaryInsideTheValueIsReadFirst) {
  Corvex s(";");
  SetLines(s, {"a", "b", "c"});
  s.Join(s.GetValuePtr());
  EXPECT_EQ(s.GetValue(), "a;b;c");
}

}  // namespace

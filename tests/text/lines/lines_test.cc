/*
 * Builds, edits and joins the line list of a Corvex and reads it back through LinesOf. Lines count
 * from 1 and live apart from the object's value; SetLineFromValue and SetValueFromLine carry text
 * between the two. The later steps of a test build on the list its earlier steps left behind, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lines_of.h"
#include "text/corvex.h"

namespace {

using Lines = std::vector<std::string>;

// Reading from an object without a queue yields 0 or empty text, and DeleteLine answers 1 because
// there is no such line.
TEST(CorvexLines, QueueComesOnFirstUseAndEmpties) {
  Corvex s;
  EXPECT_EQ(s.Records(), 0);
  EXPECT_EQ(s.GetLine(1), "");
  EXPECT_EQ(s.DeleteLine(1), 1);
  EXPECT_EQ(s.GetLines(1, 0, ","), "");
  s.AddLine("a");
  ASSERT_TRUE(s.Lines);
  EXPECT_EQ(s.Records(), 1);
  // Freeing removes the lines but keeps the queue itself, so Lines stays set.
  s.FreeLines();
  EXPECT_EQ(s.Records(), 0);
  EXPECT_TRUE(s.Lines);
}

TEST(CorvexLines, AddSetAndDelete) {
  Corvex s;
  SetLines(s, {"a", "b"});
  s.AddLine(1, "z");
  EXPECT_EQ(LinesOf(s), (Lines{"z", "a", "b"}));
  // Position 9 does not exist in a list of three, so "y" is appended. Adding at 2 then pushes "a"
  // and what follows one place down.
  s.AddLine(9, "y");
  s.AddLine(2, "");
  EXPECT_EQ(LinesOf(s), (Lines{"z", "", "a", "b", "y"}));
  // An empty line is stored as one space flagged empty, and reads as empty.
  EXPECT_EQ(s.Lines->At(2).Line, " ");
  EXPECT_EQ(s.Lines->At(2).Empty, 1);

  // Replacing the text must leave the Quoted flag of the line alone.
  s.Lines->At(3).Quoted = 3;
  s.SetLine(3, "longer text");
  EXPECT_EQ(s.GetLine(3), "longer text");
  EXPECT_EQ(s.Lines->At(3).Quoted, 3);
  s.SetLine(3, "");
  EXPECT_EQ(s.Lines->At(3).Empty, 1);
  s.SetLine(1, " ");  // a space of its own is text, not an empty line
  EXPECT_EQ(s.Lines->At(1).Empty, 0);
  s.SetLine(20, "new");  // no such line: added
  EXPECT_EQ(s.GetLine(6), "new");

  Corvex other("from object");
  s.SetLine(2, other);
  s.SetValue("from value");
  s.SetLineFromValue(4);
  EXPECT_EQ(LinesOf(s), (Lines{" ", "from object", "", "from value", "y", "new"}));

  EXPECT_EQ(s.DeleteLine(1), 0);
  EXPECT_EQ(s.DeleteLine(6), 1);
  EXPECT_EQ(s.DeleteLine(0), 1);
  EXPECT_EQ(s.Records(), 5);
  s.SetValueFromLine(1);
  EXPECT_EQ(s.GetValue(), "from object");
}

TEST(CorvexLines, GetLinesJoinsARange) {
  struct Row {
    Lines lines;
    // A to of 0 or past the end means the last line, a from of 0 the first, and a range that runs
    // backwards gives empty text.
    int from, to;
    const char* separator;
    const char* expected;
  };
  const Row rows[] = {
      {{"a", "b", "c"}, 2, 0, "-", "b-c"},       {{"a", "", "c"}, 1, 3, "-", "a--c"},
      {{"a", "b", "c"}, 0, 99, ", ", "a, b, c"}, {{"a", "b", "c"}, 1, 3, "", "abc"},
      {{"a", "b", ""}, 1, 3, "-", "a-b-"},       {{"a", "b", "c"}, 3, 2, "-", ""},
  };
  for (const Row& row : rows) {
    Corvex s("value");
    SetLines(s, row.lines);
    EXPECT_EQ(s.GetLines(row.from, row.to, row.separator), row.expected)
        << Shown(row.lines) << " " << row.from << ".." << row.to;
    EXPECT_EQ(s.GetValue(), "value");
  }
}

}  // namespace

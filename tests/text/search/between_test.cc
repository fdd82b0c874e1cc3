/*
 * Checks cutting a value at a delimiter or between two delimiters. The plain forms return the
 * piece and leave the value alone, while the Set forms replace the value with the piece and answer
 * a code. That code matters because an empty piece and a delimiter that is not there look the same
 * in the returned text. Positions count from 1, and an end of 0 means the end of the value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexBetween, BeforeAndAfter) {
  struct Row {
    const char* name;
    const char* value;
    // Holding the call as a function lets one table drive methods with different names and
    // argument lists.
    std::function<std::string(Corvex&)> cut;
    const char* expected;
  };
  // In "a=b=c" the delimiters stand at 2 and 4. AfterNth 2 cuts after 4 and gives "c"; BeforeNth
  // -1 counts from the end and also picks 4, giving "a=b". A range limits where the delimiter is
  // looked for, not the piece: After in 1..2 finds the one at 2 and still returns "b=c".
  const Row rows[] = {
      {"Before", "a=b=c", [](Corvex& s) { return s.Before("="); }, "a"},
      {"BeforeLast", "a=b=c", [](Corvex& s) { return s.BeforeLast("="); }, "a=b"},
      {"After", "a=b=c", [](Corvex& s) { return s.After("="); }, "b=c"},
      {"AfterLast", "a=b=c", [](Corvex& s) { return s.AfterLast("="); }, "c"},
      {"AfterNth 2", "a=b=c", [](Corvex& s) { return s.AfterNth("=", 2); }, "c"},
      {"BeforeNth -1", "a=b=c", [](Corvex& s) { return s.BeforeNth("=", -1); }, "a=b"},
      {"Before from 3", "a=b=c", [](Corvex& s) { return s.Before("=", 3); }, "a=b"},
      {"After in 1..2", "a=b=c", [](Corvex& s) { return s.After("=", 1, 2); }, "b=c"},
      {"Before at 1", "abc", [](Corvex& s) { return s.Before("a"); }, ""},
      {"After at the end", "abc", [](Corvex& s) { return s.After("c"); }, ""},
      {"Before no case", "xAby", [](Corvex& s) { return s.Before("aB", 1, 0, 1); }, "x"},
      {"After missing", "abc", [](Corvex& s) { return s.After("z"); }, ""},
      {"Before empty", "abc", [](Corvex& s) { return s.Before(""); }, ""},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(r.cut(s), r.expected) << r.name;
    // The value is compared again after the call, since a plain form must not edit it.
    EXPECT_EQ(s.GetValue(), r.value) << r.name;
  }
}

TEST(CorvexBetween, SetForms) {
  struct Row {
    const char* name;
    std::function<int(Corvex&)> cut;
    int code;
    const char* left;
  };
  // Code 0 means the delimiter was found, even when the piece is empty, as with SetAfter("c").
  // Code 2 means it was not found, and the value then stays unless the last argument asks to clear
  // it. SetBeforeNth("b", 2) answers 2 because "abc" has one "b".
  const Row rows[] = {
      {"SetBefore missing", [](Corvex& s) { return s.SetBefore("x"); }, 2, "abc"},
      {"SetBefore clears", [](Corvex& s) { return s.SetBefore("x", 1, 0, 0, 1); }, 2, ""},
      {"SetAfter", [](Corvex& s) { return s.SetAfter("a"); }, 0, "bc"},
      {"SetAfter at the end", [](Corvex& s) { return s.SetAfter("c"); }, 0, ""},
      {"SetBefore", [](Corvex& s) { return s.SetBefore("c"); }, 0, "ab"},
      {"SetBefore at 1", [](Corvex& s) { return s.SetBefore("a"); }, 0, ""},
      {"SetBeforeLast", [](Corvex& s) { return s.SetBeforeLast("b"); }, 0, "a"},
      {"SetAfterLast", [](Corvex& s) { return s.SetAfterLast("a"); }, 0, "bc"},
      {"SetAfterNth", [](Corvex& s) { return s.SetAfterNth("b", 1); }, 0, "c"},
      {"SetBeforeNth", [](Corvex& s) { return s.SetBeforeNth("b", 2); }, 2, "abc"},
  };
  for (const Row& r : rows) {
    Corvex s("abc");
    EXPECT_EQ(r.cut(s), r.code) << r.name;
    EXPECT_EQ(s.GetValue(), r.left) << r.name;
  }
}

TEST(CorvexBetween, Between) {
  struct Row {
    const char* value;
    const char* left;
    const char* right;
    int noCase, exclusive;
    const char* expected;
  };
  // With exclusive 1 the delimiters are left out, with 0 they stay in the piece. An empty left
  // delimiter starts at the first byte and an empty right one runs to the end, so "abc]d" gives
  // "abc" and "a[bc" gives "bc". A section that is not closed gives empty text.
  const Row rows[] = {
      {"x[ab]y", "[", "]", 0, 1, "ab"},
      {"x[ab]y", "[", "]", 0, 0, "[ab]"},
      {"x[]y", "[", "]", 0, 1, ""},
      {"x<<ab>>y", "<<", ">>", 0, 0, "<<ab>>"},
      {"abc]d", "", "]", 0, 1, "abc"},
      {"a[bc", "[", "", 0, 1, "bc"},
      {"xSTARTaENDy", "start", "end", 1, 1, "a"},
      {"x[ab", "[", "]", 0, 1, ""},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(s.Between(r.left, r.right, 1, 0, r.noCase, r.exclusive), r.expected)
        << "'" << r.value << "' " << r.left << " " << r.right << " excl " << r.exclusive;
  }
}

TEST(CorvexBetween, PositionsAndSetBetween) {
  Corvex s("f(a(b))");
  // Both variables carry the search range in and the found positions out.
  int start = 1, end = 0;
  s.FindBetweenPosition("(", ")", start, end);
  // The first "(" is at 2 and the first ")" after it at 6, so the inside is 3 to 5. Nesting is not
  // counted: the inner bracket closes the section.
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);
  // The range has to be set again, because the call above left 3 to 5 in the variables and no ")"
  // lies there.
  start = 1, end = 0;
  EXPECT_EQ(s.FindBetween("(", ")", start, end, 0, 0), "(a(b)");
  EXPECT_EQ(end, 6);
  start = 1, end = 0;
  s.FindBetweenPosition("[", "]", start, end);
  // A start of 0 reports that no section was found.
  EXPECT_EQ(start, 0);

  Corvex empty("x[]y");
  // An empty section is still a find: the code is 0 and the value becomes empty.
  EXPECT_EQ(empty.SetBetween("[", "]"), 0);
  EXPECT_EQ(empty.Len(), 0);
  Corvex missing("xy");
  EXPECT_EQ(missing.SetBetween("[", "]"), 2);
  EXPECT_EQ(missing.GetValue(), "xy");
  // Runs after the check that the value was kept, since this call clears it on the same miss.
  EXPECT_EQ(missing.SetBetween("[", "]", 1, 0, 0, 1, 1), 2);
  EXPECT_EQ(missing.Len(), 0);
  Corvex kept("x[ab]y");
  EXPECT_EQ(kept.SetBetween("[", "]"), 0);
  EXPECT_EQ(kept.GetValue(), "ab");
}

}  // namespace

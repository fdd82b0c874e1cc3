/*
 * Checks how a Corvex text answers questions about its bytes, removes or replaces bytes by set or
 * by range, and changes case outside quoted parts. The table tests build a fresh Corvex for each
 * row, so no edit or error text carries over to the next. Editing methods work in place and answer
 * a count, so the edit runs first and GetValue is read afterwards. Positions count from 1, and
 * ranges include both ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/corvex.h"

namespace {

TEST(CorvexCharTests, Tests) {
  struct Row {
    const char* name;
    const char* value;
    std::function<bool(Corvex&)> test;
    bool expected;
  };
  // Trailing spaces of an alphabet do not count: "ab  " acts as "ab", so the space in "a b" fails,
  // and an all-space alphabet matches nothing. A second text given to IsAll is tested in place of
  // the value, which is why "zzz" passes. A position past the end, such as 9 in "abc", answers
  // false.
  const Row rows[] = {
      {"IsAll ip", "192.168.0.1", [](Corvex& s) { return s.IsAll("0123456789."); }, true},
      {"IsAll letter", "192.168.0.a", [](Corvex& s) { return s.IsAll("0123456789."); }, false},
      {"IsAll empty value", "", [](Corvex& s) { return s.IsAll("0123456789."); }, false},
      {"IsAll test text", "zzz", [](Corvex& s) { return s.IsAll("abc", "cab"); }, true},
      {"IsAll clipped alphabet", "a b", [](Corvex& s) { return s.IsAll("ab  "); }, false},
      {"IsAll blank alphabet", "  ", [](Corvex& s) { return s.IsAll("  "); }, false},
      {"IsAllLower", "abc", [](Corvex& s) { return s.IsAllLower(); }, true},
      {"IsAllLower space", "ab c", [](Corvex& s) { return s.IsAllLower(); }, false},
      {"IsLower", "ab c1", [](Corvex& s) { return s.IsLower(); }, true},
      {"IsLower upper", "aBc", [](Corvex& s) { return s.IsLower(); }, false},
      {"IsAllUpper range", "ABc", [](Corvex& s) { return s.IsAllUpper(1, 2); }, true},
      {"IsUpper", "AB 1", [](Corvex& s) { return s.IsUpper(); }, true},
      {"IsEmpty", "   ", [](Corvex& s) { return s.IsEmpty(); }, true},
      {"IsEmpty range", "a  ", [](Corvex& s) { return s.IsEmpty(2); }, true},
      {"IsEmpty no", "a  ", [](Corvex& s) { return s.IsEmpty(); }, false},
      {"IsAscii", "abc\x80", [](Corvex& s) { return s.IsAscii(); }, false},
      {"IsAscii range", "abc\x80", [](Corvex& s) { return s.IsAscii(1, 3); }, true},
      {"IsAllDigits range", "123abc", [](Corvex& s) { return s.IsAllDigits(1, 3); }, true},
      {"IsAllDigits", "12a", [](Corvex& s) { return s.IsAllDigits(); }, false},
      {"ContainsADigit", "ab3", [](Corvex& s) { return s.ContainsADigit(); }, true},
      {"ContainsADigit no", "abc", [](Corvex& s) { return s.ContainsADigit(); }, false},
      {"IsDigit outside", "abc", [](Corvex& s) { return s.IsDigit(9); }, false},
      {"IsDigit", "a1", [](Corvex& s) { return s.IsDigit(2); }, true},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(r.test(s), r.expected) << r.name;
  }
}

TEST(CorvexCharClasses, KeepRemoveAndRanges) {
  struct Row {
    const char* name;
    const char* value;
    std::function<int(Corvex&)> edit;
    int answer;
    const char* expected;
  };
  // The answer counts bytes removed or really changed: "a*c" with "*" as replacement answers 2,
  // because its middle byte is "*" already. In a range alphabet, "---b" is the range from dash to
  // dash plus "b"; read as dash up to "b" it would also take the "a" of "a-b". "--/" runs from
  // 0x2D to 0x2F and so covers "-./".
  const Row rows[] = {
      {"Keep digits", "a1b2c3", [](Corvex& s) { return s.KeepChars("0123456789"); }, 3, "123"},
      {"Keep one byte", "axbx", [](Corvex& s) { return s.KeepChars("x"); }, 2, "xx"},
      {"Keep replaced", "a1", [](Corvex& s) { return s.KeepChars("0123456789", "*"); }, 1, "*1"},
      {"Keep nothing", "abc", [](Corvex& s) { return s.KeepChars(""); }, 3, ""},
      {"Keep nothing replaced", "a*c", [](Corvex& s) { return s.KeepChars("", "*"); }, 2, "***"},
      {"Keep alphanumeric", "a-b\xc3\xa9!", [](Corvex& s) { return s.KeepChars("-", "", 1); }, 1,
       "a-b\xc3\xa9"},
      {"Remove", "a-b/c", [](Corvex& s) { return s.RemoveChars("-/"); }, 2, "abc"},
      {"Remove replaced", "a-b-c", [](Corvex& s) { return s.RemoveChars("-", "+"); }, 2, "a+b+c"},
      {"Remove set replaced", "a-b/c", [](Corvex& s) { return s.RemoveChars("-/", "_"); }, 2,
       "a_b_c"},
      {"Remove nothing", "abc", [](Corvex& s) { return s.RemoveChars(""); }, 0, "abc"},
      {"Keep range", "aB1c", [](Corvex& s) { return s.KeepCharRanges("a-z"); }, 2, "ac"},
      {"Remove range", "a1b2", [](Corvex& s) { return s.RemoveCharRanges("0-9"); }, 2, "ab"},
      {"Keep leading dash", "x-abcd", [](Corvex& s) { return s.KeepCharRanges("-a-c"); }, 2,
       "-abc"},
      {"Keep trailing dash", "x-a", [](Corvex& s) { return s.KeepCharRanges("a-c-"); }, 1, "-a"},
      {"Three dashes", "a-b", [](Corvex& s) { return s.RemoveCharRanges("---b"); }, 2, "a"},
      {"Byte and three dashes", "x-a", [](Corvex& s) { return s.RemoveCharRanges("a---"); }, 2,
       "x"},
      {"Dash range", "-./az", [](Corvex& s) { return s.RemoveCharRanges("--/"); }, 3, "az"},
      {"Range replaced", "a1b2", [](Corvex& s) { return s.RemoveCharRanges("0-9", "#"); }, 2,
       "a#b#"},
      {"Short alphabet", "a-b", [](Corvex& s) { return s.RemoveCharRanges("-"); }, 1, "ab"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(r.edit(s), r.answer) << r.name;
    EXPECT_EQ(s.GetValue(), r.expected) << r.name;
  }
}

TEST(CorvexCharClasses, BadRangesAreReported) {
  DebugOutputCapture capture;
  Corvex s("abc");
  // A rejected alphabet answers 0 and leaves the value as it was, so only LastError tells it from
  // a call that found nothing to remove.
  EXPECT_EQ(s.RemoveCharRanges("z-a"), 0);
  EXPECT_EQ(s.LastError, "INVALID range in alphabet parameter : chars \"z-a\" in \"z-a\"");
  // The dash at position 4 follows the finished range "a-b" and is not the last character, so it
  // is neither a range sign nor a plain dash.
  EXPECT_EQ(s.RemoveCharRanges("a-b-c"), 0);
  EXPECT_EQ(s.LastError, "INVALID alphabet parameter : \"-\" character at position 4 in \"a-b-c\"");
  EXPECT_EQ(s.GetValue(), "abc");
}

TEST(CorvexCharClasses, KeepCharsInTheCallersBuffer) {
  char buffer[] = {'a', '1', 'b', '2', ' ', ' '};
  Corvex s("untouched");
  // With a span the method edits the caller's bytes instead of its own value. "12" moves to the
  // front and spaces fill the rest; the trailing spaces are not counted as removed, so the answer
  // is 2.
  EXPECT_EQ(s.KeepChars("0123456789", "", 0, std::span<char>(buffer)), 2);
  EXPECT_EQ(std::string(buffer, 6), "12    ");
  EXPECT_EQ(s.GetValue(), "untouched");
}

TEST(CorvexCharClasses, Case) {
  struct Row {
    const char* value;
    bool upper;
    const char* quote;
    const char* quoteEnd;
    const char* expected;
  };
  // An empty quoteEnd lets the opening quote also close the part to skip. The quoted text and its
  // marks keep their case.
  const Row rows[] = {
      {"say |hi| now", true, "|", "", "SAY |hi| NOW"},
      {"a<b>c", true, "<", ">", "A<b>C"},
      {"HeLLo", false, "", "", "hello"},
      {"\xc3\xa9t\xc3\xa9", true, "", "", "\xc3\xa9T\xc3\xa9"},  // UTF-8 bytes stay whole
      {"", true, "", "", ""},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    if (r.upper) {
      s.Upper(r.quote, r.quoteEnd);
    } else {
      s.Lower(r.quote, r.quoteEnd);
    }
    EXPECT_EQ(s.GetValue(), r.expected) << r.value;
  }
}

}  // namespace

/*
 * Checks how a Corvex text is padded, cut, trimmed, quoted, reversed, and converted between byte
 * orders and line endings. Left, Right and All return a new string and leave the value alone,
 * while the Set forms, Trim, Clip and the quoting methods change the value itself, so their
 * results are read back through GetValue. Some outcomes depend on fields set before the call:
 * CleanBuffer and UseBuffer for Clip, Encoding and Endian for the byte order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexJustify, LeftRightAndAll) {
  struct Row {
    const char* name;
    const char* value;
    std::function<std::string(Corvex&)> justify;
    const char* expected;
  };
  // The second argument picks what is stripped before padding or cutting: 1 takes spaces, 15 also
  // TAB, CR and LF, 16 leading zeros. Right strips at the end, so "abc  " cut to 1 gives "c" and
  // not a space. Length 0 means the value's own length for Right, but All(0) gives an empty text.
  // All repeats the value until the length is full, and an empty value gives spaces.
  const Row rows[] = {
      {"Left pads", "  ab", [](Corvex& s) { return s.Left(5, 1); }, "ab   "},
      {"Right pads", "ab  ", [](Corvex& s) { return s.Right(5, 1); }, "   ab"},
      {"Right own length", "ab  ", [](Corvex& s) { return s.Right(0, 1); }, "  ab"},
      {"Right zeros", "7", [](Corvex& s) { return s.Right(3, 1, "0"); }, "007"},
      {"Right last byte", "abc  ", [](Corvex& s) { return s.Right(1, 1); }, "c"},
      {"Left first byte", "  x", [](Corvex& s) { return s.Left(1, 1); }, "x"},
      {"Left zeros", "00123", [](Corvex& s) { return s.Left(2, 16); }, "12"},
      {"Left negative", "abc", [](Corvex& s) { return s.Left(-1, 1); }, ""},
      {"Left empty value", "", [](Corvex& s) { return s.Left(3, 1); }, "   "},
      {"Left all stripped", "   ", [](Corvex& s) { return s.Left(2, 1, "*"); }, "**"},
      {"Left blanks", "\t\r\n x", [](Corvex& s) { return s.Left(2, 15); }, "x "},
      {"Right cut", "abcdef", [](Corvex& s) { return s.Right(3, 1); }, "def"},
      {"All", "ab", [](Corvex& s) { return s.All(5); }, "ababa"},
      {"All empty", "", [](Corvex& s) { return s.All(3); }, "   "},
      {"All nothing", "ab", [](Corvex& s) { return s.All(0); }, ""},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(r.justify(s), r.expected) << r.name;
    EXPECT_EQ(s.GetValue(), r.value) << r.name;
  }
}

TEST(CorvexJustify, InPlaceForms) {
  struct Row {
    const char* name;
    const char* value;
    std::function<void(Corvex&)> edit;
    const char* expected;
  };
  // SetLeft(0, 3) strips the space and the TAB but pads back to the old length of 4, so a Clip is
  // needed afterwards to get "ab" alone. Without an argument Trim and Clip take spaces only, and
  // an all-space alphabet given to Trim still means a space.
  const Row rows[] = {
      {"SetLeft keeps the length", " \tab", [](Corvex& s) { s.SetLeft(0, 3); }, "ab  "},
      {"SetLeft then Clip", " \tab",
       [](Corvex& s) {
         s.SetLeft(0, 3);
         s.Clip(" \t");
       },
       "ab"},
      {"SetRight", "7", [](Corvex& s) { s.SetRight(3, 1, "0"); }, "007"},
      {"SetAll", "ab", [](Corvex& s) { s.SetAll(3); }, "aba"},
      {"SetAll empty", "", [](Corvex& s) { s.SetAll(3); }, "   "},
      {"Trim", "  a b  ", [](Corvex& s) { s.Trim(); }, "a b"},
      {"Trim end", "a  ", [](Corvex& s) { s.Trim(); }, "a"},
      {"Trim keeps TAB", "\ta ", [](Corvex& s) { s.Trim(); }, "\ta"},
      {"Trim alphabet", "xxaxbyy", [](Corvex& s) { s.Trim("xy"); }, "axb"},
      {"Trim all", "xxx", [](Corvex& s) { s.Trim("x"); }, ""},
      {"Trim blank alphabet", " a ", [](Corvex& s) { s.Trim("  "); }, "a"},
      {"Clip alphabet", "abxx", [](Corvex& s) { s.Clip("x"); }, "ab"},
      {"Clip all", "xx", [](Corvex& s) { s.Clip("x"); }, ""},
      {"Clip nothing", "ab", [](Corvex& s) { s.Clip(); }, "ab"},
      {"Clip spaces", " ab  ", [](Corvex& s) { s.Clip(); }, " ab"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    r.edit(s);
    EXPECT_EQ(s.GetValue(), r.expected) << r.name;
  }
}

TEST(CorvexJustify, ClipWithCleanBufferBlanksTheTail) {
  Corvex s("abxx");
  // With this set, the bytes that Clip cuts off are overwritten with spaces. The check reads all 4
  // bytes at the address, because GetValue would show just the 2 that are left.
  s.CleanBuffer = 1;
  s.Clip("x");
  EXPECT_EQ(std::string(s.Value.Address, 4), "ab  ");
  Corvex exact("abxx");
  // Must be set before the Clip: it makes the capacity shrink with the value, here from 4 bytes to
  // 2.
  exact.UseBuffer = 0;
  exact.Clip("x");
  EXPECT_EQ(exact.Capacity(), 2);
}

TEST(CorvexQuoting, QuotesEnclosuresAndReversal) {
  struct Row {
    const char* name;
    const char* value;
    std::function<void(Corvex&)> edit;
    const char* expected;
  };
  // Quote adds nothing when both marks are there already, while Enclose adds a pair on each call.
  // A lone quote character still gets its pair, since one byte cannot be both the opening and the
  // closing mark. Unquote needs both marks and leaves "[abc" as it is. _SwitchEndian swaps pairs,
  // so an odd last byte stays in place.
  const Row rows[] = {
      {"Quote brackets", "abc", [](Corvex& s) { s.Quote("[", "]"); }, "[abc]"},
      {"Quote twice", "abc",
       [](Corvex& s) {
         s.Quote("[", "]");
         s.Quote("[", "]");
       },
       "[abc]"},
      {"Quote empty", "", [](Corvex& s) { s.Quote("[", "]", 1); }, "[]"},
      {"Quote empty skipped", "", [](Corvex& s) { s.Quote("[", "]"); }, ""},
      {"Quote default", "abc", [](Corvex& s) { s.Quote(); }, "\"abc\""},
      {"Quote a quote", "\"", [](Corvex& s) { s.Quote(); }, "\"\"\""},
      {"Unquote", "[abc]", [](Corvex& s) { s.Unquote("[", "]"); }, "abc"},
      {"Unquote empty", "[]", [](Corvex& s) { s.Unquote("[", "]"); }, ""},
      {"Unquote open only", "[abc", [](Corvex& s) { s.Unquote("[", "]"); }, "[abc"},
      {"Unquote apostrophes", "'abc'", [](Corvex& s) { s.Unquote(); }, "abc"},
      {"Unquote double quotes", "\"abc\"", [](Corvex& s) { s.Unquote(); }, "abc"},
      {"Enclose", "x", [](Corvex& s) { s.Enclose("(", ")"); }, "(x)"},
      {"Enclose twice", "x",
       [](Corvex& s) {
         s.Enclose("(", ")");
         s.Enclose("(", ")");
       },
       "((x))"},
      {"Enclose empty", "", [](Corvex& s) { s.Enclose("(", ")"); }, "()"},
      {"Enclose texts", "b", [](Corvex& s) { s.Enclose("<a> ", " </a>"); }, "<a> b </a>"},
      {"Reverse", "abc", [](Corvex& s) { s.Reverse(); }, "cba"},
      {"ReverseByteOrder", "abcd", [](Corvex& s) { s.ReverseByteOrder(); }, "dcba"},
      {"SwitchEndian pairs", "\x01\x02\x03", [](Corvex& s) { s._SwitchEndian(); }, "\x02\x01\x03"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    r.edit(s);
    EXPECT_EQ(s.GetValue(), r.expected) << r.name;
  }
  Corvex s("xyz");
  EXPECT_EQ(s.Reverse("ab "), " ba");
  EXPECT_EQ(s.GetValue(), "xyz");
  // The opening text overlaps the bytes that have to move, so "ab" + "abc" + "!" comes out right
  // only if the view's bytes are not overwritten before they are used.
  Corvex self("abc");
  self.Enclose(std::string_view(self.Value.Address, 2), "!");  // a text from its own buffer
  EXPECT_EQ(self.GetValue(), "ababc!");
}

TEST(CorvexQuoting, ByteOrder) {
  // The explicit length keeps the zero bytes; without it the string would end after "a".
  Corvex utf16(std::string("a\0b\0", 4));
  utf16.Encoding = Corvex::kUtf16;
  utf16.BigEndian();
  EXPECT_EQ(utf16.GetValue(), std::string("\0a\0b", 4));
  EXPECT_EQ(utf16.Endian, 1);
  // Endian is 1 by now, so a second call must not swap the bytes back.
  utf16.BigEndian();
  EXPECT_EQ(utf16.GetValue(), std::string("\0a\0b", 4));
  utf16.LittleEndian();
  EXPECT_EQ(utf16.GetValue(), std::string("a\0b\0", 4));
  EXPECT_EQ(utf16.Endian, 0);
  // Without the UTF-16 encoding tag the value has no byte pairs to swap, so neither the text nor
  // Endian changes.
  Corvex ansi("ab");
  ansi.BigEndian();
  EXPECT_EQ(ansi.GetValue(), "ab");
  EXPECT_EQ(ansi.Endian, 0);

  const std::uint32_t bytes1234 = 0x04030201;
  EXPECT_EQ(ansi.SwitchEndian(bytes1234), 0x01020304u);
  EXPECT_EQ(ansi.BigEndian(bytes1234), 0x01020304u);
  // This machine is little-endian: swapping here would turn correct numbers around.
  EXPECT_EQ(ansi.LittleEndian(bytes1234), bytes1234);
}

TEST(CorvexQuoting, LineEndings) {
  struct Row {
    const char* value;
    int endings, from;
    const char* expected;
  };
  // The first number is the ending to write: 0 removes breaks, 1 writes CR LF, 2 CR, 3 LF, 4
  // "<br/>", and 7 changes nothing. CR LF counts as one break, so "a\r\nb" gets one tag and not
  // two. HTML tags are converted only when from is 4, and only in lower case.
  const Row rows[] = {
      {"a\nb\r\nc\rd", 1, 0, "a\r\nb\r\nc\r\nd"},
      {"a\nb\r\nc\rd", 0, 0, "abcd"},
      {"a\nb\r\nc\rd", 2, 0, "a\rb\rc\rd"},
      {"a\nb\r\nc\rd", 3, 0, "a\nb\nc\nd"},
      {"a<br>b", 3, 4, "a\nb"},
      {"a<p/>b</p>c<hr/>", 1, 4, "a\r\nb\r\nc\r\n"},
      {"a\r\nb", 4, 0, "a<br/>b"},
      {"a\nb\rc", 4, 0, "a<br/>b<br/>c"},
      {"a<br>b", 1, 0, "a<br>b"},
      {"a<BR>b", 1, 4, "a<BR>b"},
      {"a\nb", 7, 0, "a\nb"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    s.LineEndings(r.endings, r.from);
    EXPECT_EQ(s.GetValue(), r.expected) << "mode " << r.endings << " from " << r.from;
  }
}

}  // namespace

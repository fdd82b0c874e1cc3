/*
 * Checks replacing text by occurrence, position, byte set and section. The calls edit the value in
 * place, and most checks pair the resulting text with the returned count. Several tests aim at the
 * buffer rather than the text: its capacity, the blanking of freed bytes, source texts that live
 * inside it, and a growth that fails. Recursive replacement gets its own test because it can run
 * forever unless it is stopped.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

TEST(CorvexReplace, Replace) {
  struct Row {
    const char* value;
    const char* oldText;
    const char* newText;
    int count, start, end, noCase;
    const char* expected;
    int replaced;
  };
  // A count of 0 sets no limit and a negative one replaces nothing. Matches do not overlap, so
  // "aaaa" holds "aa" twice. A match that already equals the new text is not counted: ignoring
  // case, "a" to "A" in "aAa" changes two bytes and answers 2, although three places match.
  const Row rows[] = {
      {"banana", "a", "xy", 0, 1, 0, 0, "bxynxynxy", 3},
      {"banana", "an", "A", 0, 1, 0, 0, "bAAa", 2},
      {"banana", "na", "NA", 0, 1, 0, 0, "baNANA", 2},
      {"aaaa", "aa", "b", 0, 1, 0, 0, "bb", 2},
      {"aaaa", "a", "b", 2, 1, 0, 0, "bbaa", 2},
      {"aAa", "A", "b", 0, 1, 0, 1, "bbb", 3},
      {"aAa", "a", "A", 0, 1, 0, 1, "AAA", 2},
      {"aAa", "A", "a", 0, 1, 0, 1, "aaa", 1},
      {"abab", "a", "XX", 2, 1, 0, 1, "XXbXXb", 2},
      {"abab", "a", "XX", 1, 1, 0, 0, "XXbab", 1},
      {"abc", "x", "y", 0, 1, 0, 0, "abc", 0},
      {"abc", "", "y", 0, 1, 0, 0, "abc", 0},
      {"abc", "a", "a", 0, 1, 0, 0, "abc", 0},
      {"abab", "b", "c", 0, 3, 0, 0, "abac", 1},
      {"abab", "ab", "X", 0, 1, 3, 0, "Xab", 1},  // a match must end inside the range
      {"abab", "ab", "X", -1, 1, 0, 0, "abab", 0},
      {"xAbCx", "abc", "-", 0, 1, 0, 1, "x-x", 1},
      {"xAbCx", "abc", "[abc]", 0, 1, 0, 1, "x[abc]x", 1},
      {"aaa", "a", "", 0, 1, 0, 0, "", 3},
      {"a.b.c", ".", "::", 0, 1, 0, 0, "a::b::c", 2},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    EXPECT_EQ(s.Replace(r.oldText, r.newText, r.count, r.start, r.end, r.noCase), r.replaced)
        << "'" << r.value << "' '" << r.oldText << "' -> '" << r.newText << "'";
    EXPECT_EQ(s.GetValue(), r.expected) << "'" << r.value << "' '" << r.oldText << "'";
  }
}

TEST(CorvexReplace, BufferStatesAfterReplacing) {
  Corvex exact("a-b-c");
  // With UseBuffer 0 the capacity follows the length: 5 bytes grow to 7 with two doubled dashes,
  // then shrink to 3 once both pairs are gone.
  exact.UseBuffer = 0;
  exact.Replace("-", "--");
  EXPECT_EQ(exact.GetValue(), "a--b--c");
  EXPECT_EQ(exact.Capacity(), 7);
  exact.Replace("--", "");
  EXPECT_EQ(exact.Capacity(), 3);

  Corvex clean("abcabc");
  clean.CleanBuffer = 1;
  clean.Replace("bc", "");
  EXPECT_EQ(clean.GetValue(), "aa");
  // Read through the address, because GetValue stops at the new length of 2. The four bytes given
  // up must be blanks.
  EXPECT_EQ(std::string(clean.Value.Address, 6), "aa    ");
}

TEST(CorvexReplace, TextsFromTheObjectsOwnBuffer) {
  Corvex s("abcabc");
  std::string_view inside(s.Value.Address, 2);  // 'ab'
  // The new text is bytes 3 to 6, "cabc". Each "ab" becomes "cabc", so the value grows from 6 to
  // 10 bytes while both texts point into it; the result is right only if they keep their original
  // bytes.
  EXPECT_EQ(s.Replace(inside, std::string_view(s.Value.Address + 2, 4)), 2);
  EXPECT_EQ(s.GetValue(), "cabcccabcc");
}

TEST(CorvexReplace, GrowthFailureKeepsTheValue) {
  DebugOutputCapture capture;
  Corvex s(std::string(1000, 'a'));
  {
    // Doubling 1000 bytes needs 2000, which is over this limit. The inner block ends the limit
    // before the value is read back.
    CorvexAllocationLimit limit(1500);
    EXPECT_EQ(s.Replace("a", "bb"), 0);
  }
  EXPECT_EQ(s.GetValue(), std::string(1000, 'a'));
  EXPECT_EQ(s.LastError, "Memory allocation failed trying to get 2000 bytes.");
}

TEST(CorvexReplace, Recursive) {
  DebugOutputCapture capture;
  Corvex s("aaab");
  // The passes give "aab", "ab" and "b", one replacement each, and stop when no "ab" is left.
  EXPECT_EQ(s.Replace("ab", "b", 0, 1, 0, 0, 1), 3);
  EXPECT_EQ(s.GetValue(), "b");

  Corvex loop("aaab");
  // The old text is part of the new one, so a pass would always leave work for the next. The call
  // is refused and the value stays as it was.
  EXPECT_EQ(loop.Replace("a", "ab", 0, 1, 0, 0, 1), 0);
  EXPECT_EQ(loop.GetValue(), "aaab");
  EXPECT_EQ(loop.LastError,
            "Invalid recursive replacement - the value being replaced is a substring of the new "
            "value. This will result in an infinite loop");

  Corvex limited("aaaa");
  // The same pair of texts is accepted once a count sets an end.
  EXPECT_EQ(limited.Replace("a", "ab", 2, 1, 0, 0, 1), 2);
  // A count bounds the passes: without that exception the second pass would count as no progress.
  Corvex counted("a");
  // The passes give "ab", "abb" and "abbb".
  EXPECT_EQ(counted.Replace("a", "ab", 3, 1, 0, 0, 1), 3);
  EXPECT_EQ(counted.GetValue(), "abbb");

  // Each pass grows the value and leaves an occurrence behind: without the progress check the
  // replacement never ends.
  Corvex endless("aab");
  // "bbaa" does not contain "ab", so the substring test cannot catch this one. The first pass
  // makes "abbaa", which starts with a new "ab". The value must come back as it was before the
  // passes.
  EXPECT_EQ(endless.Replace("ab", "bbaa", 0, 1, 0, 0, 1), 0);
  EXPECT_EQ(endless.GetValue(), "aab");
  EXPECT_NE(endless.LastError.find("infinite loop"), std::string::npos);

  Corvex ranged("x  \r\n  \r\ny");
  // Each pass takes one blank from in front of both line breaks, so two passes make four
  // replacements.
  EXPECT_EQ(ranged.Replace(" \r\n", "\r\n", 0, 1, 0, 0, 1), 4);
  EXPECT_EQ(ranged.GetValue(), "x\r\n\r\ny");
}

TEST(CorvexReplace, OneOccurrenceAndSlices) {
  Corvex s("a.b.c");
  EXPECT_EQ(s.ReplaceLast(".", "::"), 1);
  EXPECT_EQ(s.GetValue(), "a.b::c");
  EXPECT_EQ(s.ReplaceNth(".", "-", 1), 1);
  EXPECT_EQ(s.GetValue(), "a-b::c");
  EXPECT_EQ(s.ReplaceNth(".", "-", 3), 0);

  struct Row {
    int start, end;
    const char* newText;
    const char* expected;
  };
  // With an end of 0 the new text covers as many bytes as it has: "XY" at 2 replaces "bc". A start
  // past the end fills the gap with blanks, and an end past the value is cut to it. A start below
  // 1 or a reversed range changes nothing.
  const Row rows[] = {
      {2, 3, "XYZ", "aXYZd"}, {2, 0, "XY", "aXYd"},    {6, 0, "XY", "abcd XY"},
      {2, 3, "", "ad"},       {2, 2, "XYZ", "aXYZcd"}, {3, 9, "Z", "abZ"},
      {0, 2, "X", "abcd"},    {3, 2, "X", "abcd"},     {1, 4, "", ""},
      // A text that would end past the largest length: the end position wrapped around.
      {INT_MAX, 0, "XY", "abcd"},
  };
  for (const Row& r : rows) {
    Corvex v("abcd");
    v.ReplaceSlice(r.start, r.end, r.newText);
    EXPECT_EQ(v.GetValue(), r.expected) << r.start << ".." << r.end << " '" << r.newText << "'";
  }
  Corvex self("abcd");
  // The source "bcd" begins right behind the replaced byte, so making room for it moves the very
  // bytes being inserted.
  self.ReplaceSlice(1, 1, std::string_view(self.Value.Address + 1, 3));  // from its own buffer
  EXPECT_EQ(self.GetValue(), "bcdbcd");
  Corvex other("XY");
  self.ReplaceSlice(1, 2, other);
  EXPECT_EQ(self.GetValue(), "XYdbcd");
}

TEST(CorvexReplace, BytesAndCharacterSets) {
  Corvex s("a-b-c");
  EXPECT_EQ(s.ReplaceByte('-', '+'), 2);
  EXPECT_EQ(s.GetValue(), "a+b+c");
  EXPECT_EQ(s.ReplaceByte('+', '+'), 0);

  Corvex pairs("ab");
  // The first pair turns "ab" into "bb" with one change, and the second turns that into "aa" with
  // two more. In the once form each byte is changed a single time, which gives "ba" and 2.
  EXPECT_EQ(pairs.ReplaceSingleChars("ab", "ba"), 3);  // later pairs see earlier results
  EXPECT_EQ(pairs.GetValue(), "aa");
  Corvex once("ab");
  EXPECT_EQ(once.ReplaceSingleChars("ab", "ba", 1), 2);
  EXPECT_EQ(once.GetValue(), "ba");
  EXPECT_EQ(once.ReplaceSingleChars("ab", "b"), -1);
  EXPECT_EQ(once.LastError, "Called with Mismatching String Lengths");

  DebugOutputCapture capture;
  std::string shortMap(255, '\0');
  Corvex m("abc");
  // A map has one entry for each byte value, so 255 entries are refused.
  EXPECT_EQ(m._ReplaceMatchingChars(shortMap, '*'), 0);
  EXPECT_EQ(m.LastError, "Character Map parameter must be a string of size 256.");
  std::string map(256, '\0');
  map['a'] = map['*'] = 1;
  Corvex star("a*b*a");
  // Stars already in the value are not counted, although the map flags them: the two "a" bytes
  // make 2. The call clears the flag of the replacement byte in the caller's own map, as the last
  // check shows, so a map used again has lost that entry.
  EXPECT_EQ(star._ReplaceMatchingChars(map, '*'), 2);
  EXPECT_EQ(star.GetValue(), "**b**");
  EXPECT_EQ(map['*'], 0);
}

TEST(CorvexReplace, InsideAndOutsideSections) {
  struct Row {
    const char* value;
    const char* left;
    const char* right;
    const char* oldText;
    const char* newText;
    int replaceAll;
    bool except;
    const char* expected;
  };
  // With replaceAll the whole section is exchanged, even if the old text is not in it. An empty
  // old text puts the new one at the front of the section. With an empty right delimiter the left
  // one closes sections too, so in "a|a|a|a|" the second and fourth "a" are inside and the third
  // is not.
  const Row rows[] = {
      {"a[a]a", "[", "]", "a", "X", 0, false, "a[X]a"},
      {"a[a]a", "[", "]", "z", "X", 1, false, "a[X]a"},
      {"a[a]a", "[", "]", "a", "X", 0, true, "X[a]X"},
      {"a|a|a|a|", "|", "", "a", "XY", 0, false, "a|XY|a|XY|"},
      {"a[]b[c]", "[", "]", "", "Z", 0, false, "a[Z]b[Zc]"},
      {"a[aa]aa[a]a", "[", "]", "a", "XYZ", 0, false, "a[XYZXYZ]aa[XYZ]a"},
      // Replacing before a section moves it; positions taken before the replacement would
      // land inside the protected section and change it.
      {"aa[a]a[a]a", "[", "]", "a", "XX", 0, true, "XXXX[a]XX[a]XX"},
      {"a[b", "[", "]", "a", "X", 0, true, "X[b"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    if (r.except) {
      s.ReplaceExceptBetween(r.left, r.right, r.oldText, r.newText);
    } else {
      // replaceAll is used by this form alone, so the rows with except set leave it 0.
      s.ReplaceBetween(r.left, r.right, r.oldText, r.newText, 0, 1, 0, 0, r.replaceAll);
    }
    EXPECT_EQ(s.GetValue(), r.expected)
        << "'" << r.value << "' " << r.oldText << " except " << r.except;
  }
}

}  // namespace

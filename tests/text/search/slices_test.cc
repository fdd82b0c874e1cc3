/*
 * Checks taking, inserting, overwriting and removing parts of a value by position. Most cases are
 * table rows holding a small edit function; RunEdits applies each to a new object and compares
 * both the answer and the text left behind. Other tests cover what a table cannot show: source
 * texts inside the object's own buffer, limited memory, and the state of the bytes behind the
 * value. Positions count from 1 and slice ends are included.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

TEST(CorvexSlices, Pieces) {
  Corvex s("abcdef");
  EXPECT_EQ(s.Slice(2, 4), "bcd");
  EXPECT_EQ(s.Slice(4, 2), "");
  // A start of 0 and an end of -1 together give the whole value.
  EXPECT_EQ(s.Slice(0, -1), "abcdef");
  // The second argument of Sub is a length, and it is cut to the two bytes that remain.
  EXPECT_EQ(s.Sub(5, 10), "ef");
  EXPECT_EQ(s.Sub(7, 1), "");
  EXPECT_EQ(s.Sub(2, 0), "");
  EXPECT_EQ(s.Str(), "abcdef");
  Corvex t;
  // With an argument the call also stores the text, with its trailing blanks counted in the
  // length.
  EXPECT_EQ(t.Str("x  "), "x  ");
  EXPECT_EQ(t.Len(), 3);
}

// Each row edits a copy of its value and names the value it expects.
struct EditRow {
  const char* name;
  const char* value;
  std::function<int(Corvex&)> edit;
  // Edits that have no result of their own return a plain 0 from their function, and their rows
  // expect 0.
  int answer;
  const char* expected;
};

void RunEdits(const EditRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const EditRow& r = rows[i];
    // A new object per row keeps one edit from affecting the next.
    Corvex s(r.value);
    EXPECT_EQ(r.edit(s), r.answer) << r.name;
    EXPECT_EQ(s.GetValue(), r.expected) << r.name;
  }
}

TEST(CorvexSlices, InsertAndOverwrite) {
  const EditRow rows[] = {
      {"Crop", "abcdef",
       [](Corvex& s) {
         s.Crop(2, 4);
         return 0;
       },
       0, "bcd"},
      {"Crop reversed", "abcdef",
       [](Corvex& s) {
         // A reversed range leaves nothing, rather than leaving the value unchanged.
         s.Crop(4, 2);
         return 0;
       },
       0, ""},
      {"Insert middle", "abcd",
       [](Corvex& s) {
         s.Insert(3, "XY");
         return 0;
       },
       0, "abXYcd"},
      {"Insert first", "abcd",
       [](Corvex& s) {
         s.Insert(1, "X");
         return 0;
       },
       0, "Xabcd"},
      {"Insert past end", "abcd",
       [](Corvex& s) {
         // Positions 5 and 6 do not exist yet and are filled with blanks, so the text starts at 7.
         s.Insert(7, "XY");
         return 0;
       },
       0, "abcd  XY"},
      {"Insert at end", "abcd",
       [](Corvex& s) {
         // The text goes in front of position 4, so the last byte stays last.
         s.Insert(4, "X");
         return 0;
       },
       0, "abcXd"},
      {"InsertEvery", "abcdef",
       [](Corvex& s) {
         // The separator goes after bytes 2 and 4 but not after 6, because nothing follows there.
         s.InsertEvery(2, "-");
         return 0;
       },
       0, "ab-cd-ef"},
      {"InsertEvery rest", "abcde",
       [](Corvex& s) {
         s.InsertEvery(2, "-");
         return 0;
       },
       0, "ab-cd-e"},
      {"InsertEvery short", "ab",
       [](Corvex& s) {
         s.InsertEvery(2, "-");
         return 0;
       },
       0, "ab"},
      {"InsertEvery long text", "abcdefg",
       [](Corvex& s) {
         s.InsertEvery(3, "<>");
         return 0;
       },
       0, "abc<>def<>g"},
      {"SetSlice longer", "abcd",
       [](Corvex& s) {
         // The slice has a fixed width of two bytes, so the third byte of the text is dropped.
         s.SetSlice(2, 3, "XYZ");
         return 0;
       },
       0, "aXYd"},
      {"SetSlice shorter", "abcd",
       [](Corvex& s) {
         // The text is shorter than the slice, and the rest is filled with a blank instead of
         // closing the gap.
         s.SetSlice(2, 3, "X");
         return 0;
       },
       0, "aX d"},
      {"SetSlice to its size", "abcd",
       [](Corvex& s) {
         // An end of 0 takes the width from the text: three bytes from 3 reach 5, one past the old
         // end.
         s.SetSlice(3, 0, "XYZ");
         return 0;
       },
       0, "abXYZ"},
      {"SetSlice past end", "ab",
       [](Corvex& s) {
         // Byte 3 lies between the value and the slice and becomes a blank.
         s.SetSlice(4, 5, "XY");
         return 0;
       },
       0, "ab XY"},
      // Texts that would end past the largest length: their end positions wrapped around.
      {"Insert past the largest length", "abcd",
       [](Corvex& s) {
         s.Insert(INT_MAX, "XY");
         return 0;
       },
       0, "abcd"},
      {"SetSlice past the largest length", "abcd",
       [](Corvex& s) {
         s.SetSlice(INT_MAX, 0, "XY");
         return 0;
       },
       0, "abcd"},
  };
  RunEdits(rows, std::size(rows));
}

TEST(CorvexSlices, SourcesInsideTheOwnBuffer) {
  // Growing can move the buffer away under a text that lives in it; these copy it first.
  Corvex s("abcd");
  s.ReserveCapacity(50);  // room in place: the tail moves under the text
  // The source is bytes 1 to 4 and the text lands on 2 to 5, so the two overlap in the same
  // buffer.
  s.Insert(2, std::string_view(s.Value.Address, 4));
  EXPECT_EQ(s.GetValue(), "aabcdbcd");
  Corvex t("abcd");
  // Without spare room, writing up to byte 6 has to enlarge a buffer of four bytes, and the source
  // is in that buffer.
  t.ReleaseSpareCapacity();
  t.SetSlice(3, 6, std::string_view(t.Value.Address, 4));
  EXPECT_EQ(t.GetValue(), "ababcd");
  Corvex u("abcdef");
  // The single byte "a" goes in after bytes 2 and 4, and must still be read correctly the second
  // time.
  u.InsertEvery(2, std::string_view(u.Value.Address, 1));
  EXPECT_EQ(u.GetValue(), "abacdaef");
  Corvex other("XY");
  u.Insert(1, other);
  EXPECT_EQ(u.GetValue(), "XYabacdaef");
}

TEST(CorvexSlices, InsertWhenNoLargerBufferCanBeHad) {
  Corvex s(std::string(600, 'a'));
  // Drops the spare room first, as otherwise the two extra bytes could fit without a new
  // allocation.
  s.ReleaseSpareCapacity();
  {
    CorvexAllocationLimit limit(700);  // the policy's size is out of reach, the exact one not
    s.Insert(300, "XY");
  }
  EXPECT_EQ(s.Len(), 602);
  // The index counts from 0, so these are positions 299 to 302: the inserted pair and one
  // neighbour on either side.
  EXPECT_EQ(s.GetValue().substr(298, 4), "aXYa");
}

// The answers differ in kind. RemoveFromPosition, Tail and Top answer how many bytes went, Remove
// and the byte removals how many places were removed, and Abbreviate the length that is left.
TEST(CorvexSlices, Removal) {
  // RemoveFromPosition(0, 2) covers positions 0 and 1, and only 1 exists, so one byte goes. Remove
  // takes flags for ignoring case and for keeping the delimiters, then a limit on the number of
  // sections. Abbreviate looks for a blank near the wanted length: at 7 with 3 to the left it
  // finds the one at 6 and keeps "hello", and at 6 with 3 to the right it finds the one at 8 and
  // keeps seven bytes. Without a blank it cuts at the wanted length.
  const EditRow rows[] = {
      {"RemoveFromPosition below 1", "abcd", [](Corvex& s) { return s.RemoveFromPosition(0, 2); },
       1, "bcd"},
      {"RemoveFromPosition past end", "abcd", [](Corvex& s) { return s.RemoveFromPosition(3, 10); },
       2, "ab"},
      {"RemoveFromPosition beyond", "abcd", [](Corvex& s) { return s.RemoveFromPosition(5, 1); }, 0,
       "abcd"},
      {"RemoveFromPosition all", "abcd", [](Corvex& s) { return s.RemoveFromPosition(1, 4); }, 4,
       ""},
      {"Tail", "abcd", [](Corvex& s) { return s.Tail(2); }, 2, "ab"},
      {"Tail all", "abcd", [](Corvex& s) { return s.Tail(9); }, 4, ""},
      {"Top", "abcd", [](Corvex& s) { return s.Top(1); }, 1, "bcd"},
      {"Top nothing", "abcd", [](Corvex& s) { return s.Top(0); }, 0, "abcd"},
      {"RemoveLeading no case", "abcd", [](Corvex& s) { return s.RemoveLeading("AB", 1); }, 1,
       "cd"},
      {"RemoveLeading case", "abcd", [](Corvex& s) { return s.RemoveLeading("AB"); }, 0, "abcd"},
      {"Remove sections", "a<b>c<d>e", [](Corvex& s) { return s.Remove("<", ">"); }, 2, "ace"},
      {"Remove contents", "a<b>c<d>e", [](Corvex& s) { return s.Remove("<", ">", 0, 1); }, 2,
       "a<>c<>e"},
      {"Remove empty contents", "a<>c", [](Corvex& s) { return s.Remove("<", ">", 0, 1); }, 0,
       "a<>c"},
      {"Remove one section", "a<b>c<d>e", [](Corvex& s) { return s.Remove("<", ">", 0, 0, 1); }, 1,
       "ac<d>e"},
      {"Remove texts", "xabyab", [](Corvex& s) { return s.Remove("ab"); }, 2, "xy"},
      {"Remove no case", "xABy<!--c-->z", [](Corvex& s) { return s.Remove("<!--", "-->", 1); }, 1,
       "xAByz"},
      {"Remove tags no case", "a[X]b[x]c", [](Corvex& s) { return s.Remove("[X", "]", 1); }, 2,
       "abc"},
      {"Remove unclosed", "a<b", [](Corvex& s) { return s.Remove("<", ">"); }, 0, "a<b"},
      {"RemoveByte", "a,b,c", [](Corvex& s) { return s.RemoveByte(','); }, 2, "abc"},
      {"RemoveByteRange", "a1b22c", [](Corvex& s) { return s.RemoveByteRange('0', '9'); }, 3,
       "abc"},
      {"RemoveByteRange reversed", "a1", [](Corvex& s) { return s.RemoveByteRange('9', '0'); }, 0,
       "a1"},
      {"Abbreviate left", "hello world again", [](Corvex& s) { return s.Abbreviate(7, 3, 3); }, 5,
       "hello"},
      {"Abbreviate right", "abcdefg hij", [](Corvex& s) { return s.Abbreviate(6, 1, 3); }, 7,
       "abcdefg"},
      {"Abbreviate on space", "ab cd", [](Corvex& s) { return s.Abbreviate(3, 1, 1); }, 2, "ab"},
      {"Abbreviate none", "abcdefgh", [](Corvex& s) { return s.Abbreviate(4, 2, 2); }, 4, "abcd"},
      // Position 0 lies before the value; looking there would read outside the buffer.
      {"Abbreviate near start", "abcdefgh", [](Corvex& s) { return s.Abbreviate(2, 9, 0); }, 2,
       "ab"},
      {"Abbreviate below 2", "abc", [](Corvex& s) { return s.Abbreviate(1, 1, 1); }, 0, ""},
  };
  RunEdits(rows, std::size(rows));
}

TEST(CorvexSlices, RemovalKeepsTheBufferRules) {
  Corvex s("a,b,c");
  s.Append("x");
  // Has to be set before the removal, which then blanks the two bytes it frees behind "abcx".
  s.CleanBuffer = 1;
  s.RemoveByte(',');
  EXPECT_EQ(s.GetValue(), "abcx");
  EXPECT_EQ(std::string(s.Value.Address, 6), "abcx  ");
  Corvex exact("a,b,c");
  // Without a spare buffer the capacity shrinks with the value, from 5 to 3.
  exact.UseBuffer = 0;
  exact.RemoveByte(',');
  EXPECT_EQ(exact.Capacity(), 3);

  DebugOutputCapture capture;
  // A map of the wrong size removes nothing, so "abcx" is still there for the valid map below.
  EXPECT_EQ(s._RemoveMatchingChars("x"), 0);
  EXPECT_EQ(s.LastError, "Character Map parameter must be a string of size 256.");
  // The map is indexed by byte value, with one entry for each of the 256.
  std::string map(256, '\0');
  map['b'] = 1;
  map['c'] = 2;  // only 1 flags
  EXPECT_EQ(s._RemoveMatchingChars(map), 1);
  EXPECT_EQ(s.GetValue(), "acx");
}

}  // namespace

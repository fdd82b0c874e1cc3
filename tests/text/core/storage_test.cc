/*
 * The buffer behind the string class is checked here: how it grows and shrinks, who owns it, and
 * what survives a failed allocation. Length and capacity are separate, and many tests depend on
 * the history of an object, because its first allocation is exact and later ones follow a growth
 * policy. UseBuffer, CleanBuffer and an allocation limit are set to steer single calls into a
 * given path. Several tests read bytes beyond the length, which is valid only within the capacity.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

// Small sizes step through fixed capacities up to 16384. Beyond that the size is doubled, 16385 to
// 32770, and above 1048576 it gets 1048576 more, 1048577 to 2097153. Near the top the sum would
// overflow an int, so it stops at 2147483647. A negative size gives -5 + 1048576 = 1048571.
TEST(CorvexGrowth, PolicyAnswersByRange) {
  struct Row {
    int wanted;
    int capacity;
  };
  const Row rows[] = {{0, 50},          {50, 50},           {51, 255},         {255, 255},
                      {256, 511},       {511, 511},         {512, 1024},       {1024, 1024},
                      {1025, 16384},    {16384, 16384},     {16385, 32770},    {1048576, 2097152},
                      {1048577, 2097153}, {-5, 1048571},    {2147483000, 2147483647}};
  Corvex s("x");  // the first, exact allocation is behind us
  for (const Row& row : rows) {
    EXPECT_EQ(s._GetNextBufferSize(row.wanted), row.capacity) << "wanted " << row.wanted;
  }
}

// Ten bytes get ten. The eleventh moves to the policy's 50, and 11 + 40 = 51 just misses that, so
// the next step is 255.
TEST(CorvexGrowth, FirstAllocationIsExactThenPolicy) {
  Corvex s;
  s.SetValue("0123456789");
  EXPECT_EQ(s.Capacity(), 10);
  s.Append("a");
  EXPECT_EQ(s.Capacity(), 50);
  s.Append(std::string(40, 'b'));
  EXPECT_EQ(s.Len(), 51);
  EXPECT_EQ(s.Capacity(), 255);
  EXPECT_EQ(s.GetValue(11), "0123456789a");
}

TEST(CorvexGrowth, StartAndFreeDecideWhetherTheNextAllocationIsExact) {
  Corvex s("abc");
  s.Append("d");
  s.Start(0);  // keeps the buffer
  EXPECT_EQ(s.Capacity(), 50);
  EXPECT_EQ(s.Len(), 0);

  s.Start(1);  // releases it and clears _First
  EXPECT_EQ(s.Capacity(), 0);
  s.SetValue("abcdefghijkl");
  EXPECT_EQ(s.Capacity(), 12);

  // Compare the two outcomes: with _First cleared, twelve bytes got exactly 12, but here three
  // bytes get 50 because the object still counts as used.
  s.Free(0, 1);  // releases, _First stays
  EXPECT_EQ(s.Capacity(), 0);
  s.SetValue("abc");
  EXPECT_EQ(s.Capacity(), 50);
}

TEST(CorvexLength, SetLengthGrowsWithSpacesAndShrinks) {
  Corvex s("ab");
  s.SetLength(5);
  EXPECT_EQ(s.GetValue(), "ab   ");
  // CleanBuffer blanks the bytes given up by a shrink, which the check on Address[1] looks for
  // beyond the new length.
  s.CleanBuffer = 1;
  s.SetLength(1);
  EXPECT_EQ(s.GetValue(), "a");
  EXPECT_EQ(s.Value.Address[1], ' ');
  // AdjustLength takes a difference and not a length: 1 + 2 = 3.
  EXPECT_EQ(s.AdjustLength(2), 3);
  EXPECT_EQ(s.GetValue(), "a  ");
}

// Without force a shrink keeps the 50 bytes and growth beyond them follows the policy, so 60 gives
// 255. Force, or a cleared UseBuffer, makes the capacity equal to the new length. Length 0 leaves
// the buffer in place unless it is forced.
TEST(CorvexLength, SetLengthStates) {
  struct Row {
    const char* name;
    std::uint8_t use_buffer;
    int force;
    int new_length;
    int capacity_after;
  };
  // Start: 'abcdef' set, then 'x' appended -> capacity 50, length 7.
  const Row rows[] = {
      {"grow within capacity", 1, 0, 20, 50},
      {"grow past capacity", 1, 0, 60, 255},
      {"forced to the capacity", 1, 1, 50, 50},
      {"forced below the capacity", 1, 1, 9, 9},
      {"shrink keeps the buffer", 1, 0, 3, 50},
      {"exact buffer without UseBuffer", 0, 0, 9, 9},
      {"zero frees without force", 1, 0, 0, 50},
      {"zero frees with force", 1, 1, 0, 0},
  };
  for (const Row& row : rows) {
    Corvex s("abcdef");
    s.Append("x");
    s.UseBuffer = row.use_buffer;
    s.SetLength(row.new_length, row.force);
    EXPECT_EQ(s.Len(), row.new_length) << row.name;
    EXPECT_EQ(s.Capacity(), row.capacity_after) << row.name;
    // Shorter results have cut into the seven starting bytes, so the content is compared only from
    // length 7 on. Length 9 must be abcdefx and two spaces.
    if (row.new_length >= 7) {
      EXPECT_EQ(s.GetValue(7), "abcdefx") << row.name;
      EXPECT_EQ(s.GetValue().substr(7), std::string(row.new_length - 7, ' ')) << row.name;
    }
  }
}

TEST(CorvexLength, ReserveAndReleaseSpareCapacity) {
  Corvex s("abc");
  // The reserve is exact; the growth policy would have made 16384 of it.
  s.ReserveCapacity(4000);
  EXPECT_EQ(s.Capacity(), 4000);
  EXPECT_EQ(s.GetValue(), "abc");
  s.ReleaseSpareCapacity();
  EXPECT_EQ(s.Capacity(), 3);
  s.Free();
  s.ReleaseSpareCapacity();
  EXPECT_EQ(s.Capacity(), 0);
}

TEST(CorvexLength, ConsistencyCheckReportsSizesOnly) {
  DebugOutputCapture capture;
  Corvex s("secret-password");
  s.Append("!");
  // Exact buffers are now expected, yet the append left a capacity of 50 for 16 bytes. Length
  // reports the mismatch and still answers 16.
  s.UseBuffer = 0;
  EXPECT_EQ(s.Length(), 16);
  ASSERT_EQ(capture.Lines().size(), 1u);
  // The report must not carry the value's bytes into the trace.
  EXPECT_EQ(capture.Lines()[0],
            "[zq][1] Length: ZQ: Length of self.Value (50) [Len = 50] <> self._DataEnd (16)");
}

TEST(CorvexAllocation, FailedGrowthKeepsTheValue) {
  DebugOutputCapture capture;
  Corvex s("keep me");
  {
    // Requests above 1000 bytes fail while this object lives. In the block below, three calls fail
    // in turn, and each must leave the seven bytes untouched.
    CorvexAllocationLimit limit(1000);
    s.SetLength(5000);
    EXPECT_EQ(s.GetValue(), "keep me");
    s.SetValue(std::string(2000, 'z'));
    EXPECT_EQ(s.GetValue(), "keep me");
    s.Append(std::string(2000, 'z'));
    EXPECT_EQ(s.GetValue(), "keep me");
  }
  // The message names the size that was needed, 7 + 2000, and not the larger one the growth policy
  // would have asked for.
  EXPECT_EQ(s.LastError, "Memory allocation failed trying to get 2007 bytes.");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0], "[zq][1] _Malloc: Memory allocation failed trying to get 5000 bytes.");
}

// Without the check the length wraps negative and the bytes land far outside the buffer.
TEST(CorvexAllocation, ValuesCannotPassTwoGibibytes) {
  DebugOutputCapture capture;
  Corvex s("abc");
  // Only the recorded sizes are faked, so the real ones are kept for putting back.
  CorvexBuffer real = s.Value;
  s.Value.Size = s.ValuePtr.Size = INT_MAX - 1;  // pretend a value of almost 2 GiB
  s._DataEnd = INT_MAX - 1;
  s.Append("xyz");
  s.Append("xyz", 0, ",");
  EXPECT_EQ(s._DataEnd, INT_MAX - 1);
  // The true sizes must return before the object is used again or destroyed.
  s.Value = s.ValuePtr = real;
  s._DataEnd = 3;
  // The total is worked out in more than 32 bits: 2147483646 + 3 for the text + 1 for the
  // separator.
  EXPECT_EQ(s.LastError, "Memory allocation failed trying to get 2147483650 bytes.");
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(CorvexAllocation, FallsBackToAnExactSize) {
  Corvex s("x");
  // The limit lies between the two sizes, so the request for 16384 fails and the one for 1200 goes
  // through.
  CorvexAllocationLimit limit(1500);
  s.SetValue(std::string(1200, 'y'));  // the policy wants 16384
  EXPECT_EQ(s.Len(), 1200);
  EXPECT_EQ(s.Capacity(), 1200);
}

TEST(CorvexSetValue, ClipAndBlankTexts) {
  Corvex s;
  s.SetValue("   ", 1);
  EXPECT_EQ(s.Len(), 0);
  s.SetValue("   ");
  EXPECT_EQ(s.GetValue(), "   ");
  s.SetValue("ab  ", 1);
  EXPECT_EQ(s.GetValue(), "ab");
  s.Base64 = 1;
  // Plain text drops the Base64 tag, since the tag described the earlier value.
  s.SetValue("c");
  EXPECT_EQ(s.Base64, 0);
}

TEST(CorvexSetValue, ShorterValueReusesBufferAndCleansTail) {
  Corvex s("abcdef");
  s.Append("g");
  s.CleanBuffer = 1;
  s.SetValue("xy");
  EXPECT_EQ(s.GetValue(), "xy");
  EXPECT_EQ(s.Capacity(), 50);
  // The value is two bytes long, but the five old bytes behind it must have been blanked too.
  EXPECT_EQ(std::string(s.Value.Address, 7), "xy     ");
}

TEST(CorvexSetValue, FromItsOwnBuffer) {
  Corvex s("hello world");
  // Source and target overlap in one buffer: world moves from position 7 to the front.
  s.SetValue(s.GetValuePtr(7));
  EXPECT_EQ(s.GetValue(), "world");
  s.UseBuffer = 0;
  s.SetValue(s.GetValuePtr(2, 3));  // exact buffers reallocate: the source must survive
  EXPECT_EQ(s.GetValue(), "or");
  EXPECT_EQ(s.Capacity(), 2);
}

TEST(CorvexSetValue, ObjectFormCopiesTags) {
  Corvex a("data");
  a.Encoding = Corvex::kUtf16;
  a.Endian = 1;
  a.CodePage = 1252;
  a.Gzipped = 1;
  a.Base64 = 1;
  Corvex b("old");
  b.SetValue(a);
  EXPECT_EQ(b.GetValue(), "data");
  EXPECT_EQ(b.Encoding, Corvex::kUtf16);
  EXPECT_EQ(b.Endian, 1);
  EXPECT_EQ(b.CodePage, 1252);
  EXPECT_EQ(b.Gzipped, 1);
  EXPECT_EQ(b.Base64, 1);
  Corvex empty;
  // An empty source still hands over its tags, so the encoding goes back to 0 along with the text.
  b.SetValue(empty);
  EXPECT_EQ(b.Len(), 0);
  EXPECT_EQ(b.Encoding, 0);
}

TEST(CorvexSetValue, CStringTerminatorsByEncoding) {
  const char utf16[] = {'A', 0, 0, 0, 'B', 0};
  // The first two zero bytes in a row start at index 3, in the middle of a unit. A search in steps
  // of two finds the terminator at index 4, which gives four bytes.
  const char odd16[] = {'A', 0, 'B', 0, 0, 0};
  const char utf32[] = {'A', 0, 0, 0, 0, 0, 0, 0};
  Corvex s;
  s.SetValueByCStringAddress("abc\0def", 0);
  EXPECT_EQ(s.GetValue(), "abc");
  s.SetValueByCStringAddress(utf16, 2);
  EXPECT_EQ(s.GetValue(), std::string("A\0", 2));
  // 00 00 at an odd distance (the 0 of 'A' and the 0 of the next unit's low byte) is no terminator.
  s.SetValueByCStringAddress(odd16 + 1 - 1, 2);
  EXPECT_EQ(s.GetValue(), std::string("A\0B\0", 4));
  s.SetValueByCStringAddress(utf32, 4);
  EXPECT_EQ(s.GetValue(), std::string("A\0\0\0", 4));
  EXPECT_EQ(s.Encoding, Corvex::kUtf32);
  // A null address empties the value and is not read.
  s.SetValueByCStringAddress(nullptr);
  EXPECT_EQ(s.Len(), 0);
}

// Positions start at 1 and the end is inclusive, with 0 standing for the end of the value. A start
// beyond the value, or an end before the start, gives a view whose data pointer is null, which
// callers can tell apart from an empty text.
TEST(CorvexReading, GetValueAndViews) {
  Corvex s("abcdef");
  EXPECT_EQ(s.GetValue(0), "");
  EXPECT_EQ(s.GetValue(3), "abc");
  EXPECT_EQ(s.GetVal(), "abcdef");
  Corvex t("abc");
  EXPECT_EQ(t.GetValuePtr(4).data(), nullptr);
  EXPECT_EQ(t.GetValuePtr(2, 0), "bc");
  EXPECT_EQ(t.GetValuePtr(-3, 2), "ab");
  EXPECT_EQ(t.GetValuePtr(3, 2).data(), nullptr);
  // The end may reach the spare capacity but never past it.
  EXPECT_EQ(t.GetValuePtr(1, 999).size(), 3u);
  t.Append("d");
  EXPECT_EQ(t.GetValuePtr(1, 999).size(), 50u);
  Corvex empty;
  EXPECT_EQ(empty.GetValuePtr().data(), nullptr);
  EXPECT_EQ(empty.GetAddress(), 0u);
}

TEST(CorvexReading, ClipLengthAndCString) {
  Corvex s("ab  ");
  EXPECT_EQ(s.ClipLen(), 2);
  EXPECT_EQ(s.ClipLength(std::string_view("x ")), 1);
  EXPECT_EQ(s.ClipLength(std::string_view()), 0);
  char* c = s.ToCString();
  ASSERT_NE(c, nullptr);
  // Trailing blanks are dropped and at least two zero bytes follow, enough to end a text of 16-bit
  // units as well.
  EXPECT_EQ(std::memcmp(c, "ab\0\0", 4), 0);
  // The caller owns the copy and returns it through the matching free function. An empty value
  // gives null instead of an empty string.
  CorvexFree(c);
  Corvex empty;
  EXPECT_EQ(empty.ToCString(), nullptr);
}

TEST(CorvexBuffers, StealAndAdopt) {
  Corvex a("first");
  Corvex b("second value");
  b.Encoding = Corvex::kUtf8;
  // The buffer changes hands instead of being copied, which is why b ends with a capacity of 0.
  a._StealValue(b);
  EXPECT_EQ(a.GetValue(), "second value");
  EXPECT_EQ(a.Encoding, Corvex::kUtf8);
  EXPECT_EQ(b.Len(), 0);
  EXPECT_EQ(b.Capacity(), 0);

  a._StealValue(a);  // stealing from itself must keep the value
  EXPECT_EQ(a.GetValue(), "second value");

  // The object takes over this block and releases it later, so it has to come from the class's own
  // allocator. The test must not free it.
  char* raw = static_cast<char*>(CorvexMalloc(4));
  std::memcpy(raw, "wxyz", 4);
  a._StealValue(raw, 4, 1);
  EXPECT_EQ(a.GetValue(), "wxyz");
  EXPECT_EQ(a.Capacity(), 4);

  char* more = static_cast<char*>(CorvexMalloc(10));
  std::memcpy(more, "0123456789", 10);
  // Capacity and length are given separately, here 10 and 4, so six bytes stay spare.
  a._SetValuePointer(more, 10, 4, 1);
  EXPECT_EQ(a.GetValue(), "0123");
  EXPECT_EQ(a.Capacity(), 10);
}

TEST(CorvexBuffers, SwapChangesNeither) {
  Corvex a("a");
  Corvex b("b");
  // The call exchanges nothing, and callers must not count on it to do so.
  a.Swap(b);
  EXPECT_EQ(a.GetValue(), "a");
  EXPECT_EQ(b.GetValue(), "b");
}

// Start puts the settings back to their defaults and LastError back to a single space. Eof alone
// is set before the call and still set after it.
TEST(CorvexLifecycle, StartResetsFieldsButKeepsEof) {
  Corvex s("x");
  s.Encoding = 2;
  s.CodePage = 1252;
  s.LogErrors = 1;
  s.UseBuffer = 0;
  s.Eof = 1;
  s.WinErrorCode = 5;
  s.ErrorTrap("m", "oops", 0);
  s.FreeLines();
  s.Start(0);
  EXPECT_EQ(s.Encoding, 0);
  EXPECT_EQ(s.CodePage, 0);
  EXPECT_EQ(s.LogErrors, 0);
  EXPECT_EQ(s.UseBuffer, 1);
  EXPECT_EQ(s.WinErrorCode, 0);
  EXPECT_EQ(s.Eof, 1);
  EXPECT_EQ(s.LastError, " ");
  EXPECT_NE(s.Lines, nullptr);
}

}  // namespace

/*
 * Checks the wrappers that carry text, lists, multimaps, 64-bit numbers and times between the
 * program's types and CEF's structures. Most tests are round trips: a value goes in, the raw CEF
 * side is inspected where that matters, and the value is read back. The ownership test depends on
 * each wrapper leaving its scope, since the destructor does the freeing that a sanitizer build
 * would judge.
 */
#include <gtest/gtest.h>

#include "browser/core/cef_string.h"
#include "browser/core/time.h"
#include "platform/win32/debug_output.h"

namespace {

// The null check matters because an empty CEF string may have no buffer, and a std::u16string must
// not be built from a null pointer.
std::u16string Units(const CEF_StringClass& s) {
  return s.String_T.str != nullptr ? std::u16string(s.String_T.str, s.String_T.length) : u"";
}

TEST(CefStringClass, ConvertsByTheSourceEncodingAndBack) {
  struct Row {
    const char* name;
    std::string bytes;
    std::uint8_t encoding;
    std::u16string units;
    int read_encoding;
    std::string read_back;
  };
  // Text marked kAnsi is read as UTF-8 too: the bytes C4 80 become the single unit U+0100. An
  // encoding outside the known ones, here 7, yields an empty string instead of a guess.
  const Row rows[] = {
      {"utf-8 e acute", "\xC3\xA9", Corvex::kUtf8, u"\u00e9", Corvex::kUtf8, "\xC3\xA9"},
      {"ansi with U+0100", "a\xC4\x80", Corvex::kAnsi, u"a\u0100", Corvex::kUtf8, "a\xC4\x80"},
      {"utf-16 as is", std::string("h\0i\0", 4), Corvex::kUtf16, u"hi", Corvex::kUtf16,
       std::string("h\0i\0", 4)},
      {"unknown encoding", "abc", 7, u"", Corvex::kAnsi, ""},
  };
  for (const Row& row : rows) {
    Corvex source(row.bytes);
    source.Encoding = row.encoding;
    CEF_StringClass s;
    s.SetValue(source);
    EXPECT_EQ(Units(s), row.units) << row.name;
    EXPECT_EQ(s.CefStringType, Owned) << row.name;
    Corvex back("unchanged");
    // Reading an empty string answers 0 and leaves the target alone, so a caller who ignores the
    // answer still holds the old text, "unchanged" here.
    std::uint8_t answer = s.GetValue(back, row.read_encoding, -1);
    EXPECT_EQ(answer, row.units.empty() ? 0 : 1) << row.name;
    EXPECT_EQ(back.GetValue(), row.units.empty() ? "unchanged" : row.read_back) << row.name;
  }
}

TEST(CefStringClass, TextFormDropsTrailingSpaces) {
  CEF_StringClass s;
  s.SetValue("abc   ", Corvex::kAnsi, -1);
  EXPECT_EQ(Units(s), u"abc");
  EXPECT_EQ(s.GetValue(), "abc");
}

TEST(CefStringClass, EachKindIsFreedByItsOwnFunction) {
  // A user-free string from a getter is freed once, with the user-free call (the sanitizer
  // build reports the leak or the double free otherwise).
  std::u16string text = u"from cef";
  {
    cef_string_userfree_t got = cef_string_userfree_utf16_alloc();
    // The final 1 asks CEF to copy the text, so the record owns its own buffer and freeing it does
    // not touch the local variable.
    cef_string_utf16_set(text.data(), text.size(), got, 1);
    CEF_StringClass s;
    s.SetValue(got, UserFree);
    EXPECT_EQ(s.GetValue(), "from cef");
  }
  // Without the mend an empty user-free record would never be freed.
  {
    CEF_StringClass s;
    s.SetValue(cef_string_userfree_utf16_alloc(), UserFree);
    EXPECT_EQ(s.GetValue(), "");
  }
  // A borrowed string stays the caller's.
  cef_string_t borrowed{};
  cef_string_utf16_set(text.data(), text.size(), &borrowed, 1);
  {
    CEF_StringClass s;
    // The wrapper ends at the closing brace before the text is compared, so a destructor that
    // freed a borrowed string would show up as a read of freed memory.
    s.SetValue(&borrowed, Borrowed);
  }
  EXPECT_EQ(std::u16string(borrowed.str, borrowed.length), text);
  cef_string_utf16_clear(&borrowed);

  CEF_StringClass empty;
  empty.SetDebug(1);
  DebugOutputCapture capture;
  empty.SetValue(nullptr, UserFree);
  bool traced = false;
  for (const auto& line : capture.Lines()) traced |= line.ends_with("no stringreference passed");
  EXPECT_TRUE(traced);
}

TEST(CefStringClass, ListsAndMultimapsConvertTheirElements) {
  CEF_StringListClass list;
  list.Append("one  ");
  list.Append("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetValue(0), "one");
  EXPECT_EQ(list.GetValue(1), "\xC3\xA9t\xC3\xA9");
  // An index past the end gives an empty text, not an error.
  EXPECT_EQ(list.GetValue(2), "");
  list.Free();
  EXPECT_EQ(list.GetCount(), 0);

  CEF_StringMultiMapClass map;
  EXPECT_EQ(map.Append("Accept", "text/html"), 1);
  EXPECT_EQ(map.Append("Cookie ", Corvex("a=1")), 1);
  EXPECT_EQ(map.Append(Corvex("Accept"), Corvex("*/*")), 1);
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_EQ(map.GetCount("Accept"), 2);
  EXPECT_EQ(map.GetCount("Cookie"), 0);  // the key kept its trailing space
  Corvex value;
  ASSERT_EQ(map.GetValue("Accept", 1, value), 1);
  EXPECT_EQ(value.GetValue(), "*/*");
  ASSERT_EQ(map.GetKey(1, value), 1);
  EXPECT_EQ(value.GetValue(), "Cookie ");
  ASSERT_EQ(map.GetValue(0, value), 1);
  EXPECT_EQ(value.GetValue(), "text/html");
  EXPECT_EQ(map.GetValue(5, value), 0);
  map.Free();
  EXPECT_EQ(map.GetCount(), 0);
}

TEST(CefLargeUInteger, WordsGiveTheWholeNumber) {
  struct Row {
    std::uint32_t high, low;
    std::uint64_t value;
  };
  for (Row row : {Row{1, 0, 4294967296ULL}, Row{0, 4294967295U, 4294967295ULL},
                  Row{4294967295U, 4294967295U, 18446744073709551615ULL}}) {
    CEF_LargeUIntegerClass n;
    // The argument takes the low word first, the reverse of Row's order. The value is high * 2^32
    // + low, so high 1 and low 0 give 4294967296.
    n.SetValue({row.low, row.high});
    std::uint64_t value = 0;
    n.GetValue(value);
    EXPECT_EQ(value, row.value) << row.high << ":" << row.low;
  }
  CEF_LargeUIntegerClass n;
  n.SetValue(7u);
  EXPECT_EQ(n.HighPart, 0u);
  EXPECT_EQ(n.LowPart, 7u);
}

TEST(CefTimeClass, EpochRoundTripKeepsMilliseconds) {
  CEF_TimeClass t;
  ASSERT_EQ(t.FromEpoch(1700000000.123), 1);
  EXPECT_EQ(t.Time_T.year, 2023);
  double back = 0;
  ASSERT_EQ(t.ToEpoch(back), 1);
  // The time structure holds whole milliseconds, so the round trip may be off by a rounding step;
  // half a millisecond is the allowance.
  EXPECT_NEAR(back, 1700000000.123, 0.0005);
}

}  // namespace

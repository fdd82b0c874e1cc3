/*
 * These tables of cases drive the percent-encoding and decoding of strings through one string
 * class. Each encode row runs twice: once in place, where the object's own value is replaced, and
 * once with the text passed as an argument, where the object must keep its value. Decoding is
 * checked in place only. The last test joins the two by encoding the 256 byte values under several
 * flag sets and decoding them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

// Flags are bits that add up. 80 is 64 + 16, so its row keeps - _ . ~ and writes the space as %20;
// 40 is 32 + 8, which keeps the colon besides the slashes and the dot that 32 keeps. Flag 128
// keeps = and & and the first question mark, while the second becomes %3F.
TEST(UrlEncode, FlagsKeepListDelimiterAndMarker) {
  struct Row {
    std::string input;
    int flags;
    const char* delimiter;  // nullptr: omitted
    const char* space;
    const char* keep;
    std::string expected;
  };
  const Row rows[] = {
      {"a b&c", 0, nullptr, nullptr, nullptr, "a+b%26c"},
      {"x+y", 0, nullptr, nullptr, nullptr, "x%2By"},
      {"50%", 0, nullptr, nullptr, nullptr, "50%25"},
      {"\xE9", 0, nullptr, nullptr, nullptr, "%E9"},
      {"a b", 2, nullptr, nullptr, nullptr, "a b"},
      {"a b", 16, nullptr, nullptr, nullptr, "a%20b"},
      {"file-name_1.txt~ x", 80, nullptr, nullptr, nullptr, "file-name_1.txt~%20x"},
      {"a=1&b=2?c?d", 128, nullptr, nullptr, nullptr, "a=1&b=2?c%3Fd"},
      {"C:\\dir/file.txt", 32, nullptr, nullptr, nullptr, "C%3A\\dir/file.txt"},
      {"C:\\dir/file.txt", 40, nullptr, nullptr, nullptr, "C:\\dir/file.txt"},
      {"a/b:c d", 0, nullptr, nullptr, "/:", "a/b:c+d"},
      {"a?b?", 0, nullptr, nullptr, "?", "a?b?"},
      {"a_b c=", 0, "=", "_", nullptr, "a=5Fb_c=3D"},
      {"a b", 0, "  ", " ", "", "a+b"},  // blank delimiter and marker mean the defaults
      {"-._~", 0, nullptr, nullptr, nullptr, "%2D%2E%5F%7E"},
      // Clipping the result would lose a space the caller asked to keep.
      {"ab ", 1, nullptr, nullptr, nullptr, "ab "},
      {"", 0, nullptr, nullptr, nullptr, ""},
  };
  // A string_view must not be built from a null pointer, so null becomes a default view. That also
  // keeps an omitted argument apart from an empty one.
  auto view = [](const char* text) { return text ? std::string_view(text) : std::string_view(); };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = Corvex::kUtf8;
    s.UrlEncode(row.flags, view(row.delimiter), view(row.space), view(row.keep));
    EXPECT_EQ(s.GetValue(), row.expected) << row.input << " flags " << row.flags;
    if (!row.input.empty()) {
      EXPECT_EQ(s.Encoding, Corvex::kAnsi);  // a new object's tags
    }

    Corvex other("untouched");
    EXPECT_EQ(
        other.UrlEncode(row.input, row.flags, view(row.delimiter), view(row.space), view(row.keep)),
        row.expected);
    EXPECT_EQ(other.GetValue(), "untouched");
  }
}

TEST(UrlDecode, OneLevelInPlace) {
  struct Row {
    std::string input;
    const char* delimiter;
    const char* space;
    std::string expected;
  };
  // An escape without two hex digits is copied as it stands: %4, a final % and %zz come out
  // unchanged. Decoded bytes are not scanned again, so %2541 gives %41 and not A. An omitted space
  // marker means +, while an empty one turns the conversion off, so a+b stays a+b.
  const Row rows[] = {
      {"a+b%2Bc%41", nullptr, nullptr, "a b+cA"},
      {"%4", nullptr, nullptr, "%4"},
      {"x%", nullptr, nullptr, "x%"},
      {"%2541", nullptr, nullptr, "%41"},
      {"%e9", nullptr, nullptr, "\xE9"},
      {"%zz%41", nullptr, nullptr, "%zzA"},
      {"a+b", nullptr, "", "a+b"},
      {"a_b=3D", "=", "_", "a b="},
      {"", nullptr, nullptr, ""},
  };
  auto view = [](const char* text) { return text ? std::string_view(text) : std::string_view(); };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = Corvex::kUtf8;
    s.UrlDecode(view(row.delimiter), view(row.space));
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    EXPECT_EQ(s.Encoding, Corvex::kUtf8);
  }
}

TEST(UrlEncode, RoundTripsEveryByte) {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
  for (int flags : {0, 16, 80, 128, 255}) {
    Corvex s(bytes);
    s.UrlEncode(flags);
    // With bit 1 or 2 set the encoder leaves spaces as they are, so decoding gets the space itself
    // as its marker. The other flag sets use the default marker, which turns + back into a space.
    s.UrlDecode(std::string_view(), (flags & 3) != 0 ? std::string_view(" ") : std::string_view());
    EXPECT_EQ(s.GetValue(), bytes) << "flags " << flags;
  }
}

}  // namespace

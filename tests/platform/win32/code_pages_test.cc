/*
 * Checks the conversions between bytes in a numbered code page and UTF-16, in both directions, and
 * the error codes they leave. Most tables go through two helpers that call twice: a first call
 * without a buffer measures, a second fills a string of just that size. Failures are tested on the
 * conversion functions directly, because a helper's result does not tell a failure from empty
 * text. The last error is read straight after the failing call, before another call can change it.
 */
#include "platform/win32/code_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/errors.h"

namespace {

// The second call must return the count the first one measured, so the two passes cannot drift
// apart unnoticed. A count of 0 skips the second call and gives an empty string.
std::u16string ToWide(UINT code_page, const std::string& bytes, DWORD flags = 0) {
  int n = MultiByteToWideChar(code_page, flags, bytes.data(), static_cast<int>(bytes.size()),
                              nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (n > 0) {
    EXPECT_EQ(MultiByteToWideChar(code_page, flags, bytes.data(), static_cast<int>(bytes.size()),
                                  out.data(), n),
              n);
  }
  return out;
}

// used_default has to stay null for CP_UTF8, which refuses it; the count would be 0 and the result
// empty.
std::string ToBytes(UINT code_page, const std::u16string& wide, BOOL* used_default = nullptr) {
  int n = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, used_default);
  std::string out(static_cast<size_t>(n), '\0');
  if (n > 0) {
    WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, used_default);
  }
  return out;
}

TEST(CodePages, Utf8ToUtf16FollowsWindowsReplacementRules) {
  struct Row {
    const char* bytes;
    std::u16string wide;
  };
  // C0 and F5 can never begin a sequence, and E0 80, ED A0 and F4 90 already break at the second
  // byte, so lead and trailing bytes are replaced one by one. E2 82 and F0 9F 98 are valid
  // beginnings that stop short, so the whole prefix gives a single U+FFFD.
  const Row rows[] = {
      {"abc", u"abc"},
      {"h\xC3\xA9llo", u"h\u00E9llo"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"0123456789abcdef\xD0\x96", u"0123456789abcdef\u0416"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},  // overlong: each byte on its own
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xE2\x82x", u"\uFFFDx"},  // a cut sequence is one replacement
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xF5z", u"\uFFFDz"},
      {"\x80\xBF", u"\uFFFD\uFFFD"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ToWide(CP_UTF8, row.bytes), row.wide) << "bytes " << row.bytes;
  }
}

TEST(CodePages, StrictUtf8AndArgumentFailures) {
  SetLastError(0);
  // The length of 2 ends the input after C3, which needs one more byte. With A9 added the sequence
  // is complete, and "a" plus U+00E9 make 2 units.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3\xA9", 3, nullptr, 0), 2);

  // A length of 0 is an error, not an empty conversion.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 0, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  WCHAR small[2];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, small, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);  // with the terminator
  EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", 3, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePages, Utf16ToUtf8PairsAndLoneSurrogates) {
  EXPECT_EQ(ToBytes(CP_UTF8, u"\U0001F600"), "\xF0\x9F\x98\x80");
  // A high surrogate with no low one after it becomes EF BF BD, the UTF-8 form of U+FFFD, and the
  // "x" behind it survives.
  EXPECT_EQ(ToBytes(CP_UTF8, std::u16string(1, u'\xD83D') + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(ToBytes(CP_UTF8, std::u16string(1, u'\xDE00')), "\xEF\xBF\xBD");
  std::u16string lone(1, u'\xD83D');
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone.data(), 1, nullptr, 0, nullptr,
                                nullptr),
            0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, nullptr, 0, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePages, NumberedCodePagesRoundTrip) {
  struct Row {
    UINT code_page;
    std::string bytes;
    std::u16string wide;
  };
  // Each row is converted both ways, so the bytes must be the exact inverse of the text. The same
  // byte differs between pages: E8 is U+0438 in 1251 but U+010D in 1250.
  const Row rows[] = {
      {1252, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
      {1251, "\xC6\xE8\xE2", u"\u0416\u0438\u0432"},
      {1250, "\x8A\xE8", u"\u0160\u010D"},
      {437, "\x82\x9C", u"\u00E9\u00A3"},
      {28591, "\xE9", u"\u00E9"},
      {28605, "\xA4", u"\u20AC"},
      {20127, "plain", u"plain"},
      {CP_ACP, "\xC3\xA9", u"\u00E9"},  // the system code page is UTF-8
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ToWide(row.code_page, row.bytes), row.wide) << "code page " << row.code_page;
    EXPECT_EQ(ToBytes(row.code_page, row.wide), row.bytes) << "code page " << row.code_page;
  }
  EXPECT_EQ(GetACP(), 65001u);
  EXPECT_EQ(GetOEMCP(), 437u);
}

TEST(CodePages, UnmappableCharactersBecomeTheDefaultCharacter) {
  BOOL used = FALSE;
  EXPECT_EQ(ToBytes(1252, u"a\u0416b", &used), "a?b");
  EXPECT_TRUE(used);
  // used is still TRUE from the call before, so FALSE here shows that the conversion clears the
  // flag as well as setting it.
  EXPECT_EQ(ToBytes(1252, u"ab", &used), "ab");
  EXPECT_FALSE(used);
  const char star = '*';
  char out[4];
  EXPECT_EQ(WideCharToMultiByte(1251, 0, u"\u00E9", 1, out, 4, &star, nullptr), 1);
  EXPECT_EQ(out[0], '*');
}

}  // namespace

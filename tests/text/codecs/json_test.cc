/*
 * Checks escaping and unescaping of JSON string content in a Corvex value, both in place.
 * JsonDecode answers 0 or a code for a broken escape, and the bytes it writes for a character
 * depend on Encoding and CodePage, so its rows set both. The final test runs the two directions
 * one after the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

using namespace std::string_literals;

TEST(Json, EncodeCases) {
  struct Row {
    std::string input;
    int options;
    std::string expected;
  };
  const Row rows[] = {
      {"a\\b", 0, "a\\\\b"},
      {"say \"x\"", 0, "say \\\"x\\\""},
      {"</p>", 0, "<\\/p>"},
      {"a/b", 0, "a/b"},
      {"\t\n\r\b\f\v", 0, "\\t\\n\\r\\b\\f\\u000b"},
      {"\x01", 0, "\\u0001"},
      {"\x1F", 0, "\\u001f"},
      {"\0"s, 0, "\\u0000"},
      {"\xC3\xA9\x7F", 0, "\xC3\xA9\x7F"},
      {"</b>", 4, "\\u003C\\/b>"},
      {"a<b", 4, "a\\u003Cb"},
      {"", 0, ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = Corvex::kUtf8;
    s.JsonEncode(row.options);
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    EXPECT_EQ(s.Encoding, Corvex::kUtf8);
  }
}

}  // namespace

namespace {

TEST(Json, DecodeByEncodingAndCodePage) {
  struct Row {
    std::string input;
    std::uint8_t encoding;
    int codePage;
    int answer;
    std::string expected;
  };
  const Row rows[] = {
      {"\\u00e9", Corvex::kAnsi, 1252, 0, "\xE9"},
      {"\\u00e9", Corvex::kUtf8, 0, 0, "\xC3\xA9"},
      {"\\u20AC", Corvex::kUtf8, 0, 0, "\xE2\x82\xAC"},
      {"\\u20AC", Corvex::kAnsi, 1252, 0, "\x80"},
      {"\\u0041", Corvex::kAnsi, 1252, 0, "A"},
      {"\\u0041", Corvex::kUtf8, 0, 0, "A"},
      // An ANSI value in the system code page (UTF-8) would get a lone byte, not a character.
      {"\\u00e9", Corvex::kAnsi, 0, 0, "\xC3\xA9"},
      {"\\u0410", Corvex::kAnsi, 1251, 0, "\xC0"},
      {"\\u4E2D", Corvex::kAnsi, 1252, 0, "?"},
      // The two halves of a pair are one character, not two broken ones.
      {"\\uD83D\\uDE00", Corvex::kUtf8, 0, 0, "\xF0\x9F\x98\x80"},
      {"\\uD83Dx", Corvex::kUtf8, 0, 0, "\xEF\xBF\xBDx"},
      {"\\r\\n\\t\\b\\f\\/\\\\\\\"", Corvex::kUtf8, 0, 0, "\r\n\t\b\f/\\\""},
      {"ab\\q", Corvex::kUtf8, 0, 3, ""},
      {"a\\u12", Corvex::kUtf8, 0, 2, ""},
      {"a\\u12g4", Corvex::kUtf8, 0, 2, ""},
      {"end\\", Corvex::kUtf8, 0, 0, "end\\"},
      {"", Corvex::kUtf8, 0, 0, ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = row.encoding;
    s.CodePage = row.codePage;
    EXPECT_EQ(s.JsonDecode(), row.answer) << row.input << " code page " << row.codePage;
    // The value after a failed decode is left open, so the empty expected text in those rows means
    // nothing.
    if (row.answer == 0) {
      EXPECT_EQ(s.GetValue(), row.expected) << row.input << " code page " << row.codePage;
    }
  }
}

TEST(Json, DecodeFillsInTheDefaultCodePage) {
  Corvex s("\\u00e9");
  s.JsonDecode();
  // 65001 is UTF-8. Decoding stores it when no code page was set, so the call changes more than
  // the value.
  EXPECT_EQ(s.CodePage, 65001);
}

TEST(Json, RoundTrip) {
  std::string text = "quote \" backslash \\ </script> tab\t\x01\x1F caf\xC3\xA9";
  Corvex s(text);
  s.Encoding = Corvex::kUtf8;
  s.JsonEncode(4);
  ASSERT_EQ(s.JsonDecode(), 0);
  EXPECT_EQ(s.GetValue(), text);
}

}  // namespace

/*
 * Checks MIME encoded words (RFC 2047) in a Corvex value: encoding a value as base64 or Q words,
 * folding long text, and decoding words that stand among plain text. Both directions rewrite the
 * value in place. Decoding also updates Encoding and CodePage, so its rows set these before the
 * call and check them afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(EncodedWord, EncodeForms) {
  struct Row {
    std::string input;
    std::string charset;
    int encoding;
    std::string expected;
  };
  // Encoding 1 gives base64 and 0 gives Q. A charset that is empty or only spaces becomes
  // iso-8859-1. Q writes a space as an underscore, so a real underscore has to become =5F.
  const Row rows[] = {
      {"hi", "utf-8", 1, "=?utf-8?B?aGk=?="},
      {"a b?", "", 0, "=?iso-8859-1?Q?a_b=3F?="},
      {"x_y=z", "  ", 0, "=?iso-8859-1?Q?x=5Fy=3Dz?="},
      {"=?utf-8?Q?a_b?=", "utf-8", 1, "=?utf-8?B?YSBi?="},  // decoded first, then encoded again
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.EncodedWordEncode(row.charset, row.encoding);
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(EncodedWord, LongTextBecomesFoldedWordsOfAtMost75Characters) {
  std::string text;
  // Each round adds six bytes, two of them one character, so the text has 240 bytes and its base64
  // form of at least 320 characters cannot fit in one word.
  for (int i = 0; i < 40; ++i) text += "caf\xC3\xA9 ";
  Corvex s(text);
  s.Base64 = 1;  // a leftover tag must not stop the encoding
  s.EncodedWordEncode("utf-8", 1);
  std::string encoded = s.GetValue();
  std::size_t start = 0;
  int words = 0;
  for (;;) {
    std::size_t end = encoded.find("\r\n ", start);
    std::string word = encoded.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_LE(word.size(), 75u) << word;
    EXPECT_TRUE(word.starts_with("=?utf-8?B?") && word.ends_with("?=")) << word;
    ++words;
    if (end == std::string::npos) break;
    // Skips the CR, the LF and the space that continues the folded line.
    start = end + 3;
  }
  EXPECT_GT(words, 1);
  s.EncodedWordDecode();
  EXPECT_EQ(s.GetValue(), text);  // no character was cut between two words
}

TEST(EncodedWord, DecodeCases) {
  struct Row {
    std::string input;
    std::uint8_t encoding;
    int codePage;
    std::string expected;
    std::uint8_t encodingAfter;
  };
  // A fold between two words vanishes on decoding, while a single space stays. An unknown encoding
  // letter costs the word only its outer marks, and a word without an end is left alone.
  const Row rows[] = {
      {"Hi =?utf-8?B?w6k=?= there", Corvex::kAnsi, 0, "Hi \xC3\xA9 there", Corvex::kUtf8},
      {"=?iso-8859-1?Q?caf=E9?=", Corvex::kAnsi, 0, "caf\xC3\xA9", Corvex::kUtf8},
      {"=?utf-8?Q?a?=\r\n =?utf-8?Q?b?=", Corvex::kAnsi, 0, "ab", Corvex::kUtf8},
      {"=?utf-8?Q?a?= =?utf-8?Q?b?=", Corvex::kAnsi, 0, "a b", Corvex::kUtf8},
      // Cutting the name at ten characters would read Latin-9 as Latin-1 (A4 is the euro).
      {"=?iso-8859-15?Q?=A4?=", Corvex::kUtf8, 0, "\xE2\x82\xAC", Corvex::kUtf8},
      {"=?windows-1251?B?wA==?=", Corvex::kUtf8, 0, "\xD0\x90", Corvex::kUtf8},
      // The text around the words is in the value's own code page, not plain ASCII.
      {"\xE9 =?utf-8?Q?x?=", Corvex::kAnsi, 1252, "\xC3\xA9 x", Corvex::kUtf8},
      {"=?utf-8?X?abc?=", Corvex::kUtf8, 0, "utf-8?X?abc", Corvex::kUtf8},
      {"=?utf-8?Q?broken", Corvex::kUtf8, 0, "=?utf-8?Q?broken", Corvex::kUtf8},
      {"plain text.", Corvex::kAnsi, 1252, "plain text.", Corvex::kAnsi},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = row.encoding;
    s.CodePage = row.codePage;
    s.EncodedWordDecode();
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    EXPECT_EQ(s.Encoding, row.encodingAfter) << row.input;
    // The code page is reset even in the last row, which holds no encoded word and keeps its ANSI
    // encoding.
    EXPECT_EQ(s.CodePage, 0) << row.input;
  }
}

}  // namespace

/*
 * Checks three entity conversions that edit a Corvex value in place: named entities to decimal
 * ones, bytes within a range to decimal ones, and numeric entities back to characters. The last
 * depends on Encoding, CodePage and Endian, which must be set before the call. It answers how many
 * entities it replaced and can leave a message in LastError about one it had to keep.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(Entities, NamedToDecimal) {
  struct Row {
    std::string input;
    std::string expected;
  };
  // Names match by exact case and need their semicolon, so &NBSP; and a final &amp stay, and the
  // two epsilons give different numbers.
  const Row rows[] = {
      {"a&nbsp;b&euro;", "a&#160;b&#8364;"},
      {"&NBSP;&hellip;", "&NBSP;&hellip;"},
      {"&lt;&amp;lt;&apos;", "&#60;&#38;lt;&#39;"},
      {"&trade;&fnof;&Epsilon;&epsilon;&yuml;", "&#8482;&#402;&#917;&#949;&#255;"},
      {"& amp; &&amp; &amp", "& amp; &&#38; &amp"},
      {"no ampersand", "no ampersand"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.HtmlEntityToDec();
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(Entities, CharToDecEntityRanges) {
  struct Row {
    std::string input;
    int from;
    int to;
    std::string expected;
  };
  // Both bounds are inclusive. The range -1 to 300 acts like 128 to 255; clamping it to 0 to 255
  // would have converted the letters "caf" too. A range that runs backwards changes nothing.
  const Row rows[] = {
      {"caf\xE9", 128, 255, "caf&#233;"},
      {"caf\xE9", -1, 300, "caf&#233;"},
      {"ABA", 65, 65, "&#65;B&#65;"},
      {"\x05\x63", 0, 127, "&#5;&#99;"},
      {"abc", 99, 98, "abc"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.CharToDecEntity(row.from, row.to);
    EXPECT_EQ(s.GetValue(), row.expected) << row.input << " " << row.from << "-" << row.to;
  }
}

}  // namespace

namespace {

TEST(Entities, DecimalToCharacterByEncoding) {
  struct Row {
    std::string input;
    std::uint8_t encoding;
    int codePage;
    std::uint8_t endian;
    int answer;
    std::string expected;
  };
  // The answer counts replacements only. Code page 1252 has the euro at byte 80 but nothing for
  // 20013, which therefore stays an entity. In UTF-16, 1F600 becomes the pair D83D DE00, low bytes
  // first unless Endian is 1. Surrogates and 1114112, one past the last code point 10FFFF, stay
  // too.
  const Row rows[] = {
      {"&#233;", Corvex::kAnsi, 1252, 0, 1, "\xE9"},
      {"&#x41;&#X42;", Corvex::kAnsi, 1252, 0, 2, "AB"},
      {"&#8364;", Corvex::kAnsi, 1252, 0, 1, "\x80"},
      {"&#20013;", Corvex::kAnsi, 1252, 0, 0, "&#20013;"},
      // The system code page is UTF-8: a lone byte E9 would not be a character there.
      {"&#233;", Corvex::kAnsi, 0, 0, 1, "\xC3\xA9"},
      {"&#;&#x;&#12345678;&#1a;", Corvex::kAnsi, 1252, 0, 0, "&#;&#x;&#12345678;&#1a;"},
      {"&#8364;", Corvex::kUtf8, 0, 0, 1, "\xE2\x82\xAC"},
      {"&#233;", Corvex::kUtf8, 0, 0, 1, "\xC3\xA9"},
      // Above U+FFFF the whole code point counts, not its low 16 bits.
      {"&#128512;", Corvex::kUtf8, 0, 0, 1, "\xF0\x9F\x98\x80"},
      {"&#x1F600;", Corvex::kUtf16, 0, 0, 1, std::string("\x3D\xD8\x00\xDE", 4)},
      {"&#233;", Corvex::kUtf16, 0, 0, 1, std::string("\xE9\x00", 2)},
      {"&#233;", Corvex::kUtf16, 0, 1, 1, std::string("\x00\xE9", 2)},
      {"&#xD800;&#1114112;", Corvex::kUtf8, 0, 0, 0, "&#xD800;&#1114112;"},
      {"a&#65;b&#66", Corvex::kUtf8, 0, 0, 1, "aAb&#66"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = row.encoding;
    s.CodePage = row.codePage;
    s.Endian = row.endian;
    EXPECT_EQ(s.DecEntityToChar(), row.answer) << row.input;
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(Entities, DecEntityToCharReportsWhatItLeaves) {
  Corvex s("&#20013;");
  s.CodePage = 1252;
  s.DecEntityToChar();
  EXPECT_EQ(s.LastError, "String is in ANSI mode, but contains Unicode entity &#20013;");
  Corvex odd("x&#65;");
  // No conversion exists for this encoding number, so the entity is named in the message and the
  // value stays.
  odd.Encoding = 4;
  EXPECT_EQ(odd.DecEntityToChar(), 0);
  EXPECT_EQ(odd.GetValue(), "x&#65;");
  EXPECT_EQ(odd.LastError, "String is has entity &#65; but unexpected encoding so no changes made.");
}

}  // namespace

/*
 * Checks Ascii85 encoding and decoding of a Corvex value, which both happen in place. Four bytes
 * become five digits, and a shorter last group of n bytes becomes n + 1 digits. Base85Decode
 * answers 0 on success, or the position, counted from 1, of the character that stopped it.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

using namespace std::string_literals;

TEST(Ascii85, EncodeByOptions) {
  struct Row {
    std::string input;
    int options;
    std::string expected;
  };
  // Four zero bytes shorten to "z", but a single one is a partial group and gives "!!". Four
  // spaces shorten to "y" only without option 8, which adds the "<~" and "~>" frame.
  const Row rows[] = {
      {"\0\0\0\0"s, 0, "z"},     {"    ", 0, "y"},
      {"    ", 8, "<~+<VdL~>"},  {"\0"s, 1, "!!"},
      {"\0\0\0\0\0"s, 1, "z!!"}, {"hello", 8, "<~BOu!rDZ~>"},
      {"hello", 1, "BOu!rDZ"},   {"", 0, ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    // Both tags start with values other than the expected ones, so the checks below show that
    // encoding resets them.
    s.Encoding = Corvex::kUtf8;
    s.CodePage = 1252;
    s.Base85Encode(row.options);
    EXPECT_EQ(s.GetValue(), row.expected) << "options " << row.options;
    if (!row.input.empty()) {
      EXPECT_EQ(s.Encoding, Corvex::kAnsi);  // a new object's tags
      EXPECT_EQ(s.CodePage, 0);
    }
  }
}

TEST(Ascii85, LongTextBreaksLinesAndKeepsTheCloserTogether) {
  // 57 bytes give 72 digits; after "<~" the closing "~" is character 75 and ">" would start
  // the next line.
  Corvex s(std::string(57, 'a'));
  s.Base85Encode(8);
  std::string text = s.GetValue();
  EXPECT_EQ(text.size(), 76u);
  EXPECT_TRUE(text.ends_with("~>"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  s.Base85Decode();
  EXPECT_EQ(s.GetValue(), std::string(57, 'a'));

  Corvex longer(std::string(200, 'b'));
  longer.Base85Encode(0);
  EXPECT_EQ(longer.GetValue().substr(75, 2), "\r\n");
  EXPECT_EQ(longer.Base85Decode(), 0);
  EXPECT_EQ(longer.GetValue(), std::string(200, 'b'));
}

TEST(Ascii85, DecodeCasesAndStops) {
  struct Row {
    std::string input;
    int answer;
    std::string expected;
  };
  // A lone last digit cannot hold a byte and is dropped. In "<~ab~cd~>" the stop is 5 because the
  // opening "<~" counts.
  const Row rows[] = {
      {"<~BOu!rDZ~>", 0, "hello"},
      {"BOu!r DZ\r\n", 0, "hello"},
      {"!!", 0, "\0"s},
      {"z", 0, "\0\0\0\0"s},
      {"y", 0, "    "},
      {"!", 0, ""},
      {"ab~cd", 3, "ab~cd"},
      {"<~ab~cd~>", 5, "<~ab~cd"},  // the closer is cut before the stop
      {"!z!!!!", 2, "!z!!!!"},      // "z" inside a group
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.Base85Decode(), row.answer) << row.input;
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(Ascii85, RoundTripsEveryLength) {
  std::string bytes;
  for (int c = 0; c < 300; ++c) bytes.push_back(static_cast<char>(c * 7 % 256));
  bytes.replace(10, 8, std::string(8, '\0'));
  bytes.replace(40, 8, std::string(8, ' '));
  // Steps of 7 from 1 leave remainders 1, 0, 3 and 2 when divided by 4, so each length of last
  // group is met.
  for (std::size_t n = 1; n <= bytes.size(); n += 7) {
    for (int options : {0, 1, 8, 9}) {
      Corvex s(bytes.substr(0, n));
      s.Base85Encode(options);
      ASSERT_EQ(s.Base85Decode(), 0) << n << " bytes, options " << options;
      ASSERT_EQ(s.GetValue(), bytes.substr(0, n)) << n << " bytes, options " << options;
    }
  }
}

}  // namespace

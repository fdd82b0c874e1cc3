#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(QuotedPrintable, EncodeCases) {
  struct Row {
    std::string input;
    std::string expected;
  };
  const Row rows[] = {
      {"a=b", "a=3Db"},
      {"\xE9", "=E9"},
      {"x\r\ny", "x\r\ny"},
      {"tab\tand space ", "tab\tand space "},
      {std::string(80, 'a'), std::string(72, 'a') + "=\r\n" + std::string(8, 'a')},
      // After an LF the count restarts at 1, so the next break comes one letter earlier.
      {"\n" + std::string(80, 'b'), "\n" + std::string(71, 'b') + "=\r\n" + std::string(9, 'b')},
      // The break waits after a CR so that CR LF stays whole.
      {std::string(71, 'c') + "\r\nd", std::string(71, 'c') + "\r\nd"},
      {"", ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.QuotedPrintableEncode();
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(QuotedPrintable, DecodeCasesAndRoundTrip) {
  struct Row {
    std::string input;
    std::string expected;
  };
  const Row rows[] = {
      {"a=3Db=3d=\r\nc", "a=b=c"}, {"=ZZ", "=ZZ"},     {"a=", "a="},
      {"a=\nb", "a=\nb"},          {"a+b_c", "a+b_c"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.QuotedPrintableDecode();
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
  std::string bytes;
  for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<char>(i * 13 % 256));
  Corvex s(bytes);
  s.QuotedPrintableEncode();
  s.QuotedPrintableDecode();
  EXPECT_EQ(s.GetValue(), bytes);
}

}  // namespace

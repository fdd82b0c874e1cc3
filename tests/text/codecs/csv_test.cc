/*
 * Checks CSV field quoting and unquoting in a Corvex. Called without text, the codec rewrites the
 * object's value and also returns it. Called with text, encoding returns the result and leaves the
 * value as it was. Tables of input and expected text drive the tests, and the last one sends
 * awkward fields through encoding and decoding in turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(Csv, EncodeWithoutArguments) {
  struct Row {
    std::string input;
    std::string expected;
  };
  const Row rows[] = {
      {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"abc", "abc"},       {"a\nb", "\"a\nb\""},
      {"a\rb", "\"a\rb\""}, {"", ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.CsvEncode(), row.expected) << row.input;
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    Corvex other("kept");
    EXPECT_EQ(other.CsvEncode(row.input), row.expected);
    EXPECT_EQ(other.GetValue(), "kept");
  }
}

TEST(Csv, EncodeWithSeparatorAndLineEnding) {
  struct Row {
    std::string input;
    int alwaysQuote;
    std::string separator;
    std::string lineEnding;
    std::string expected;
  };
  // A field is quoted when alwaysQuote is 1 or when it holds a quote, a CR, an LF, the given
  // separator or the given line ending. So "a;b" stays bare until ";" is passed as the separator.
  const Row rows[] = {
      // A lone LF or CR inside an unquoted field would split the record when it is read.
      {"a\nb", 0, "", "", "\"a\nb\""},
      {"a\rb", 0, "", "", "\"a\rb\""},
      {"a;b", 0, "", "", "a;b"},
      {"a;b", 0, ";", "", "\"a;b\""},
      {"abc", 1, "", "", "\"abc\""},
      {"", 1, "", "", "\"\""},
      {"", 0, "", "", ""},
      {"x\"y", 0, "", "", "\"x\"\"y\""},
      {"a|b", 0, "", "|", "\"a|b\""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.CsvEncode(row.alwaysQuote, row.separator, row.lineEnding), row.expected)
        << row.input << " separator " << row.separator;
    EXPECT_EQ(s.GetValue(), row.expected);
    Corvex other;
    EXPECT_EQ(other.CsvEncode(row.input, row.alwaysQuote, row.separator, row.lineEnding),
              row.expected);
    EXPECT_EQ(other.Len(), 0);
  }
}

TEST(Csv, DecodeAndRoundTrip) {
  struct Row {
    std::string input;
    std::string expected;
  };
  // The outer quotes go only when both are there: a lone opening quote stays. Of four quotes the
  // outer pair goes and the inner two become one.
  const Row rows[] = {
      {"\"a \"\"b\"\" c\"", "a \"b\" c"},
      {"\"\"", ""},
      {"x", "x"},
      {"\"x", "\"x"},
      {"", ""},
      {"\"\"\"\"", "\""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.CsvDecode(), row.expected) << row.input;
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    EXPECT_EQ(Corvex().CsvDecode(row.input), row.expected);
  }
  // The last field is itself two quotes. Encoding doubles them and adds the outer pair, six in
  // all, and decoding must give back two, not an empty field.
  for (std::string field : {"plain", "a,b", "q\"uote", "line\r\nbreak", "\"\""}) {
    Corvex s(field);
    s.CsvEncode(1, "", "");
    s.CsvDecode();
    EXPECT_EQ(s.GetValue(), field);
  }
}

}  // namespace

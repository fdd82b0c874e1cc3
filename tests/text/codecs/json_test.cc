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

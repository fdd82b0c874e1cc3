#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(Entities, NamedToDecimal) {
  struct Row {
    std::string input;
    std::string expected;
  };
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

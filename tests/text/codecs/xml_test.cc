/*
 * Rows of text and option bits pin down how XML special characters are escaped, which existing
 * references are left alone and which control characters are dropped. A second test decodes one
 * level and checks that encoding followed by decoding gives the text back.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

using namespace std::string_literals;

// Option 1 keeps references already present, named or numeric, but escapes the & of &nbsp;, which
// XML does not predefine. Option 2 keeps numeric ones only, 4 turns % into &#37; and 8 writes the
// byte E9 as &#233;.
TEST(Xml, EncodeByOptions) {
  struct Row {
    std::string input;
    int options;
    std::string expected;
  };
  const Row rows[] = {
      {"a<b & \"c\"", 0, "a&lt;b &amp; &quot;c&quot;"},
      {"it's >", 0, "it&apos;s &gt;"},
      {"&lt;", 0, "&amp;lt;"},
      {"&lt;&&#65;&#x41;&nbsp;", 1, "&lt;&amp;&#65;&#x41;&amp;nbsp;"},
      {"&lt;&#65;", 2, "&amp;lt;&#65;"},
      {"&#x;&#;&#6a;", 2, "&amp;#x;&amp;#;&amp;#6a;"},
      {"& no end", 1, "&amp; no end"},
      {"50%", 4, "50&#37;"},
      {"50%", 0, "50%"},
      {"\xE9", 8, "&#233;"},
      {"\xE9", 0, "\xE9"},
      // XML 1.0 has no form for these characters; writing them breaks every reader.
      {"a\0b"s, 0, "ab"},
      {"a\0b"s, 15, "ab"},
      {"\x01\x08\x0B\x0C\x1F|\t\n\r", 0, "|\t\n\r"},
      {"&#0;&#x1f;&#9;", 2, "&amp;#0;&amp;#x1f;&#9;"},
      {"", 0, ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.XmlEncode(row.options);
    EXPECT_EQ(s.GetValue(), row.expected) << row.input << " options " << row.options;
  }
}

TEST(Xml, DecodeOneLevelAndRoundTrip) {
  // Decoding makes one pass, so &amp;quot; ends as &quot; and not as a quote.
  Corvex s("&lt;a&gt; &amp;quot; &apos;&quot;&#65;&nbsp;");
  s.XmlDecode();
  EXPECT_EQ(s.GetValue(), "<a> &quot; '\"&#65;&nbsp;");

  const std::string text = "if (a < b && c > \"d\") { it's & 100% }";
  Corvex t(text);
  // Numeric references are not decoded, so the &#37; written by option 4 survives the round trip.
  t.XmlEncode(4);
  t.XmlDecode();
  EXPECT_EQ(t.GetValue(), "if (a < b && c > \"d\") { it's & 100&#37; }");
  Corvex u(text);
  u.XmlEncode(0);
  u.XmlDecode();
  EXPECT_EQ(u.GetValue(), text);
}

}  // namespace

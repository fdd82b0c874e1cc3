/*
 * Checks the markup helpers of Corvex, which edit the value in place: indenting HTML, dropping
 * namespace prefixes, stripping attributes, inserting an XML fragment and reducing HTML to plain
 * text. Results are compared byte for byte, so line breaks and indentation are part of what
 * callers get. Several rows hold unfinished tags or empty values to fix what happens at those
 * edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(Markup, FormatHtmlIndents) {
  struct Row {
    std::string input;
    std::string expected;
  };
  // The content of div, body and script moves to a new line, two spaces deeper, while a p stays on
  // one line with its text. White space between tags is replaced by this layout.
  const Row rows[] = {
      {"<div><p>x</p></div>", "<div>\r\n  <p>x</p>\r\n</div>"},
      {"<p>Hello</p><p>World</p>", "<p>Hello</p>\r\n<p>World</p>"},
      {"<body>text</body>", "<body>\r\n  text</body>"},
      {"a<br>b", "a<br>\r\nb"},
      {"<div>  <p>x</p></div>", "<div>\r\n  <p>x</p>\r\n</div>"},
      // Deleting the break would join the two words into one.
      {"<p>Hello\r\nWorld</p>", "<p>Hello World</p>"},
      {"<p>a\nb\rc</p>", "<p>a b c</p>"},
      {"<div\r\nclass=\"x\">y</div>", "<div class=\"x\">y</div>"},
      // Inside these elements a line break is content and stays.
      {"<pre>a\r\n  b</pre>", "<pre>a\r\n  b</pre>"},
      {"<div><textarea>x\ny</textarea></div>", "<div>\r\n  <textarea>x\ny</textarea>\r\n</div>"},
      {"<script>if (a<b)\n  f();</script>", "<script>\r\n  if (a<b)\n  f();</script>"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.Encoding = Corvex::kUtf8;
    s.FormatHtml();
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    // Formatting marks the value as ANSI although it was UTF-8 before.
    EXPECT_EQ(s.Encoding, Corvex::kAnsi);
  }
}

TEST(Markup, RemoveXmlPrefixes) {
  struct Row {
    std::string input;
    std::string expected;
  };
  // Only tag names lose their prefix, up to the last colon, so a:b:c becomes c. Colons in
  // attributes and text stay.
  const Row rows[] = {
      {"<soap:Envelope xmlns:soap=\"u\"><soap:Body/></soap:Envelope>",
       "<Envelope xmlns:soap=\"u\"><Body/></Envelope>"},
      {"<a:b:c>t:x</a:b:c>", "<c>t:x</c>"},
      {"<a:", "<"},
      {"no tags: here", "no tags: here"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.RemoveXmlPrefixes();
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(Markup, RemoveAttributes) {
  struct Row {
    std::string input;
    std::string tag;
    int count;
    std::string expected;
  };
  // A count of 0 means no limit. Spaces after the tag name are ignored, but case matters and "td"
  // does not match "tdx". A closing slash goes with the attributes, and a tag without ">" stays
  // whole.
  const Row rows[] = {
      {"<td class=\"a\">1</td><td>2</td><tdx y>", "td", 0, "<td>1</td><td>2</td><tdx y>"},
      {"<td a=1>1</td><td b=2>2</td>", "td  ", 1, "<td>1</td><td b=2>2</td>"},
      {"<img src=\"x.png\" />", "img", 0, "<img>"},
      {"<TD a>", "td", 0, "<TD a>"},
      {"<td a", "td", 0, "<td a"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    s.RemoveAttributes(row.tag, row.count);
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
  }
}

TEST(Markup, MergeXml) {
  struct Row {
    std::string value;
    std::string fragment;
    int where;
    std::string expected;
  };
  // In "<a></a>" both 1 and -1 insert before the closing tag; without such a tag the fragment goes
  // at the end. A blank fragment adds nothing, and spaces after a fragment are dropped.
  const Row rows[] = {
      {"<a></a>", "<b/>", 1, "<a><b/></a>"},
      {"<a></a>", "<b/>  ", -1, "<a><b/></a>"},
      {"<a/>", "<b/>", 1, "<a/><b/>"},
      {"<a/>", "<b/>", -1, "<a/><b/>"},
      {"", "<b/>", 1, "<b/>"},
      {"<a></a>", "   ", 1, "<a></a>"},
      {"<a></a>", "<b/>", 0, "<a></a>"},
      // Without the mend an empty value stayed empty when the place was neither 1 nor -1.
      {"", "<b/>", 0, "<b/>"},
  };
  for (const Row& row : rows) {
    Corvex s(row.value);
    s.MergeXml(row.fragment, row.where);
    EXPECT_EQ(s.GetValue(), row.expected) << row.value << " + " << row.fragment;
  }
  Corvex self("<a></a>");
  // The fragment "<a>" is a view into the text being edited, so moving or growing that text first
  // must not spoil it.
  self.MergeXml(self.GetValuePtr(1, 3), 1);  // a fragment from the object's own buffer
  EXPECT_EQ(self.GetValue(), "<a><a></a>");
}

}  // namespace

namespace {

TEST(Markup, RemoveHtmlLeavesPlainText) {
  Corvex s(
      "<html><head><title>T</title></head><body><p>Hello&nbsp;<b>World</b></p>"
      "<script>x()</script></body></html>");
  // In code page 1252 the entity &nbsp; becomes the single byte A0. The title and the script
  // vanish along with their content.
  s.CodePage = 1252;
  s.RemoveHtml();
  EXPECT_EQ(s.GetValue(), "Hello\xA0World\r\n");

  // Tag names match in upper case here, and a run of spaces shrinks to one. The paragraph end and
  // the br each give a line break.
  Corvex utf8("<STYLE>p{}</STYLE><p>a   b</p><br>c &euro;");
  utf8.Encoding = Corvex::kUtf8;
  utf8.RemoveHtml();
  EXPECT_EQ(utf8.GetValue(), "a b\r\n\r\nc \xE2\x82\xAC");
}

}  // namespace

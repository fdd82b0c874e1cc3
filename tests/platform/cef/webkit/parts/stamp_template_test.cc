/*
 * Gives short HTML templates and the facts of a page to StampRuns and compares the text runs that
 * come out. Elements with the classes title, url, date, pageNumber and totalPages are filled from
 * PageFacts. Shown flattens the runs into one string, so that a whole template can be checked as
 * one row. Text without a style comes out left-aligned at size 10.
 */
#include "platform/cef/webkit/stamp_template.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using cef_webkit::PageFacts;
using cef_webkit::StampAlign;
using cef_webkit::StampRuns;

// The runs as "<align><size>:text" joined by "|", e.g. "C12:Title|R10:3".
std::string Shown(std::string_view html, const PageFacts& facts) {
  std::ostringstream out;
  for (const auto& run : StampRuns(html, facts)) {
    // Nothing has been written before the first run, so the bar appears only between runs.
    if (out.tellp() > 0) out << "|";
    // The enum value is the index into "LCR", so StampAlign has to keep the order left, centre,
    // right.
    out << "LCR"[static_cast<int>(run.align)] << run.font_size << ":" << run.text;
  }
  return out.str();
}

TEST(StampTemplate, TheBrowserWindowsTemplatesShowTheTitleAndThePageNumber) {
  PageFacts facts{"Product List", "https://example.test/list", "1/2/2024", 3, 7};
  EXPECT_EQ(Shown("<div style=\"font-size: 12pt;width:100%;text-align:center\" class=\"title\">"
                  "</div>",
                  facts),
            "C12:Product List");
  // The floated span leaves the centred line and becomes a right-aligned run of its own, which
  // still inherits 10pt from the div.
  EXPECT_EQ(
      Shown("<div style=\"font-size: 10pt;width:100%;text-align:center\">Printed By Glintra "
            "Demo<span class=pageNumber style=\"float:right; margin-right:2em\"></span></div>",
            facts),
      "C10:Printed By Glintra Demo|R10:3");
}

TEST(StampTemplate, ValuesStylesAndMarkupAreReadAsAPageShowsThem) {
  PageFacts facts{"A <b>bold</b> & title", "u", "d", 2, 9};
  // Sizes are shown in points: 16px * 72 / 96 = 12, and 50% of 20pt = 10. The row with &nbsp;
  // expects its UTF-8 bytes C2 A0; the literal is split after them because "\xA0AB" would take the
  // letters A and B as further hex digits.
  struct Row {
    const char* html;
    const char* shown;
  } rows[] = {
      {"", ""},
      {"plain   text\n here", "L10:plain text here"},
      // A title holding markup is drawn as its text, not read as tags.
      {"<span class='title'>ignored</span>", "L10:A <b>bold</b> & title"},
      {"<span class=\"pageNumber\"></span> of <span class=\"totalPages\"></span>", "L10:2 of 9"},
      {"<span class=\"x url y\"></span>", "L10:u"},
      {"<p style=\"text-align:right;font-size:16px\">R &amp; D&nbsp;&#65;&#x42;</p>",
       "R12:R & D\xC2\xA0"
       "AB"},
      {"<div style=\"font-size:20pt\"><span style=\"font-size:50%\">half</span></div>", "L10:half"},
      {"a<br>b<br/>c", "L10:a b c"},
      {"<style>.x{color:red}</style><script>var a='<span>';</script>shown", "L10:shown"},
      {"<!-- note -->x<span style=\"display:none\">gone</span>", "L10:x"},
      {"<span class=date style=float:left></span> <span class=title style=float:right></span>",
       "L10:d|R10:A <b>bold</b> & title"},
      {"1 < 2 &bogus; &#0;", "L10:1 < 2 &bogus; &#0;"},
      {"<span class=\"title", ""},  // a tag without its end shows nothing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.html);
    EXPECT_EQ(Shown(row.html, facts), row.shown);
  }
}

TEST(StampTemplate, ValuesLoseLineBreaksAndTheDefaultTemplatesFillEveryValue) {
  PageFacts facts{"two\nlines\r\n", "https://a.test/", "today", 1, 2};
  // The inner line break turns into one space and the one at the end disappears.
  EXPECT_EQ(Shown("<span class=title></span>", facts), "L10:two lines");
  EXPECT_EQ(Shown(cef_webkit::kDefaultHeaderTemplate, facts), "L8:today|C8:two lines");
  EXPECT_EQ(Shown(cef_webkit::kDefaultFooterTemplate, facts), "L8:https://a.test/|R8:1/2");
}

}  // namespace

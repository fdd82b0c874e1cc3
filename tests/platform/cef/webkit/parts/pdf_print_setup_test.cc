/*
 * Turns CEF's PDF print settings into a plan and checks the GTK page setup and print settings it
 * holds, along with the fields for backgrounds, margins, header and footer. Zeroed settings must
 * give usable defaults, and given ones must arrive in GTK's units. ParsePageRanges is also checked
 * by itself, for page texts that must be refused as well as those that parse.
 */
#include "platform/cef/webkit/pdf_print_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cef_webkit::PdfPrintPlan;
using cef_webkit::PlanPdfPrint;

// Makes a view, not a copy: there is no destructor, so the string passed in must outlive the
// result. The settings below point into header, footer and ranges for as long as they are used.
cef_string_t Text(const std::u16string& text) {
  return cef_string_t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
}

double Margin(GtkPageSetup* page, double (*get)(GtkPageSetup*, GtkUnit)) {
  return get(page, GTK_UNIT_INCH);
}

TEST(PdfPrintSetup, SettingsOfZeroMeanScaleOneTheDefaultPaperAndTheDefaultMargins) {
  cef_pdf_print_settings_t zero{};
  PdfPrintPlan plan = PlanPdfPrint(zero, "/tmp/out put.pdf");
  GtkPageSetup* page = plan.page_setup.get();
  GtkPrintSettings* print = plan.print_settings.get();
  // A null name gives GTK's default paper, which depends on the locale, so the test compares with
  // it instead of a fixed size.
  g_autoptr(GtkPaperSize) paper = gtk_paper_size_new(nullptr);
  EXPECT_TRUE(gtk_paper_size_is_equal(gtk_page_setup_get_paper_size(page), paper));
  EXPECT_EQ(gtk_page_setup_get_orientation(page), GTK_PAGE_ORIENTATION_PORTRAIT);
  // A scale of 0 would print nothing visible.
  EXPECT_DOUBLE_EQ(gtk_print_settings_get_scale(print), 100.0);
  // The four getters share one signature, which lets one loop check each side.
  for (auto get : {gtk_page_setup_get_top_margin, gtk_page_setup_get_right_margin,
                   gtk_page_setup_get_bottom_margin, gtk_page_setup_get_left_margin})
    EXPECT_NEAR(Margin(page, get), cef_webkit::kDefaultPdfMarginInches, 1e-9);
  EXPECT_EQ(gtk_print_settings_get_print_pages(print), GTK_PRINT_PAGES_ALL);
  EXPECT_STREQ(gtk_print_settings_get(print, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT), "pdf");
  // The space in the path checks that the output address is escaped, as %20.
  EXPECT_STREQ(gtk_print_settings_get(print, GTK_PRINT_SETTINGS_OUTPUT_URI),
               "file:///tmp/out%20put.pdf");
  EXPECT_TRUE(plan.valid);
  EXPECT_FALSE(plan.header_footer);
  EXPECT_FALSE(plan.print_backgrounds);
  // These margins are in points, 72 to the inch: 0.4 inch is 28.8.
  EXPECT_NEAR(plan.margins.top, 0.4 * 72, 1e-9);
}

TEST(PdfPrintSetup, GivenSettingsReachThePrintSettingsAndThePageSetup) {
  const std::u16string header = u"<span class=title></span>", footer = u"<span class=pageNumber>";
  const std::u16string ranges = u"1-2, 4";
  cef_pdf_print_settings_t given{};
  given.landscape = 1;
  given.print_background = 1;
  given.scale = 1.5;
  // Width and height fall back separately, so an unset height does not discard the given width.
  given.paper_width = 8.5;  // height left to the default paper
  given.margin_type = PDF_PRINT_MARGIN_CUSTOM;
  given.margin_top = 0.5;
  given.margin_left = 1.0;
  given.display_header_footer = 1;
  given.header_template = Text(header);
  given.footer_template = Text(footer);
  given.page_ranges = Text(ranges);
  PdfPrintPlan plan = PlanPdfPrint(given, "/tmp/a.pdf");
  GtkPageSetup* page = plan.page_setup.get();
  GtkPrintSettings* print = plan.print_settings.get();
  g_autoptr(GtkPaperSize) standard = gtk_paper_size_new(nullptr);
  GtkPaperSize* paper = gtk_page_setup_get_paper_size(page);
  EXPECT_NEAR(gtk_paper_size_get_width(paper, GTK_UNIT_INCH), 8.5, 1e-6);
  EXPECT_NEAR(gtk_paper_size_get_height(paper, GTK_UNIT_INCH),
              gtk_paper_size_get_height(standard, GTK_UNIT_INCH), 1e-6);
  EXPECT_EQ(gtk_page_setup_get_orientation(page), GTK_PAGE_ORIENTATION_LANDSCAPE);
  // GTK takes the scale in percent, so 1.5 becomes 150.
  EXPECT_DOUBLE_EQ(gtk_print_settings_get_scale(print), 150.0);
  EXPECT_NEAR(Margin(page, gtk_page_setup_get_top_margin), 0.5, 1e-9);
  EXPECT_NEAR(Margin(page, gtk_page_setup_get_left_margin), 1.0, 1e-9);
  EXPECT_NEAR(Margin(page, gtk_page_setup_get_right_margin), 0.0, 1e-9);  // custom: 0 is 0
  // Pages count from 1 in the text and from 0 in GTK, with both ends included: "1-2, 4" becomes 0
  // to 1 and 3 to 3.
  EXPECT_EQ(gtk_print_settings_get_print_pages(print), GTK_PRINT_PAGES_RANGES);
  gint count = 0;
  g_autofree GtkPageRange* got = gtk_print_settings_get_page_ranges(print, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(got[0].start, 0);
  EXPECT_EQ(got[0].end, 1);
  EXPECT_EQ(got[1].start, 3);
  EXPECT_EQ(got[1].end, 3);
  EXPECT_TRUE(plan.print_backgrounds);
  EXPECT_TRUE(plan.header_footer);
  EXPECT_EQ(plan.header_template, "<span class=title></span>");
  EXPECT_EQ(plan.footer_template, "<span class=pageNumber>");

  // margin_top still holds 0.5 here, so a top margin of 0 shows that the type overrides the given
  // values.
  given.margin_type = PDF_PRINT_MARGIN_NONE;
  given.display_header_footer = 0;
  plan = PlanPdfPrint(given, "/tmp/a.pdf");
  EXPECT_NEAR(Margin(plan.page_setup.get(), gtk_page_setup_get_top_margin), 0.0, 1e-9);
  EXPECT_TRUE(plan.header_template.empty());  // templates count only with the flag
}

TEST(PdfPrintSetup, PageRangesParseOrAreRefused) {
  // The expected pairs count from 0. A missing start means the first page, so "-3" gives 0 to 2; a
  // missing end runs to kOpenRangeEnd - 1. Blank text is valid and gives no ranges, whereas page
  // 0, a reversed range or an empty part between commas is refused.
  struct Row {
    const char* text;
    bool valid;
    std::vector<std::pair<int, int>> ranges;
  } rows[] = {
      {"", true, {}},         {"  ", true, {}},
      {"3", true, {{2, 2}}},  {"1-5, 8, 11-13", true, {{0, 4}, {7, 7}, {10, 12}}},
      {"-3", true, {{0, 2}}}, {"5-", true, {{4, cef_webkit::kOpenRangeEnd - 1}}},
      {"0", false, {}},       {"4-2", false, {}},
      {"a", false, {}},       {"1,,2", false, {}},
      {"1-2-3", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<GtkPageRange> ranges;
    ASSERT_EQ(cef_webkit::ParsePageRanges(row.text, &ranges), row.valid);
    // Nothing is expected of the ranges left behind by a refused text.
    if (!row.valid) continue;
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(ranges.size(), row.ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i].start, row.ranges[i].first);
      EXPECT_EQ(ranges[i].end, row.ranges[i].second);
    }
  }
}

}  // namespace

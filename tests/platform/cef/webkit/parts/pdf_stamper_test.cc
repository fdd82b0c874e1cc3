/*
 * Prints small PDF files with cairo, runs cef_webkit::StampPdf over them and checks the result by
 * asking the pdftotext program where the words landed. MakeDocument writes the source, WordsOnPage
 * turns one page of a PDF into words with their boxes, and Find picks a word by its exact text.
 * Positions are in points with y counted from the top, so a header word has a small y_max and a
 * footer word a large y_min. The last test passes sources and targets that must be refused.
 */
#include "platform/cef/webkit/pdf_stamper.h"

#include <cairo-pdf.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// Fontconfig and cairo's font caches lose a few blocks for good when fonts are first loaded;
// LeakSanitizer would count them against the stamper.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// US letter in points: 612 / 72 = 8.5 inches by 792 / 72 = 11 inches. The margin is 28.8 / 72 =
// 0.4 inch, so the bottom margin begins at 792 - 28.8 = 763.2.
constexpr double kWidth = 612, kHeight = 792, kMargin = 28.8;

struct Word {
  std::string text;
  double x_min, y_min, x_max, y_max;
};

class PdfStamperTest : public TempFolderTest {
 protected:
  // A document of `pages` letter pages, each with "Body of the page" in its middle, as WebKit
  // leaves it: no header, no footer.
  std::string MakeDocument(int pages) {
    std::string path = Path("printed.pdf");
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    for (int page = 1; page <= pages; ++page) {
      cairo_move_to(cr, 200, 400);
      cairo_show_text(cr, "Body of the page");
      // Ends the page and starts a blank one. The font and its size belong to the cairo context
      // and outlast the page, which is why they are set once before the loop.
      cairo_show_page(cr);
    }
    // The context holds a reference to the surface, so both must be let go before the PDF is
    // finished on disk and its path can be handed out.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return path;
  }

  // The words pdftotext finds on one page, with their boxes (y from the top).
  std::vector<Word> WordsOnPage(const std::string& pdf, int page) {
    std::string number = std::to_string(page);
    // The same number after -f and -l limits the output to one page, and "-" sends it to standard
    // output, where g_spawn_sync collects it. The array only points into `number` and `pdf`, so
    // both must outlive the call.
    const char* argv[] = {"pdftotext",    "-bbox",     "-f", number.c_str(), "-l",
                          number.c_str(), pdf.c_str(), "-",  nullptr};
    g_autofree char* out = nullptr;
    g_autoptr(GError) error = nullptr;
    int status = 0;
    EXPECT_TRUE(g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH,
                             nullptr, nullptr, &out, nullptr, &status, &error))
        << (error != nullptr ? error->message : "") << " (scripts/setup.sh installs pdftotext)";
    std::vector<Word> words;
    // Without output the list is empty, so a caller's Find returns null and its own assertion
    // fails.
    if (out == nullptr) return words;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    // The regex iterators point into this string, so it has to live as long as the loop.
    std::string text(out);
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
      // Group 5, the text, comes first because Word begins with it; groups 1 to 4 already follow
      // the order of its box fields.
      words.push_back(Word{(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                           std::stod((*it)[4])});
    }
    return words;
  }

  // The result points into `words` and is valid only while that vector lives unchanged. The whole
  // word must match, and the first match wins if a text appears twice.
  static const Word* Find(const std::vector<Word>& words, std::string_view text) {
    for (const Word& word : words) {
      if (word.text == text) return &word;
    }
    return nullptr;
  }
};

TEST_F(PdfStamperTest, EveryPageGetsTheTitleAboveAndItsNumberBelowAtTheRight) {
  std::string printed = MakeDocument(3);
  cef_webkit::StampSetup setup;
  setup.header_template =
      "<div style=\"font-size: 12pt;width:100%;text-align:center\" class=\"title\"></div>";
  setup.footer_template =
      "<div style=\"font-size: 10pt;width:100%;text-align:center\">Printed By Glintra Demo<span "
      "class=pageNumber style=\"float:right; margin-right:2em\"></span></div>";
  setup.title = "Stamped Title";
  setup.url = "https://example.test/";
  setup.margins = {kMargin, kMargin, kMargin, kMargin};
  std::string error;
  const std::string stamped = Path("stamped.pdf");
  ASSERT_TRUE(cef_webkit::StampPdf(printed, stamped, setup, &error)) << error;

  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    std::vector<Word> words = WordsOnPage(stamped, page);
    const Word* body = Find(words, "Body");
    ASSERT_NE(body, nullptr) << "the page itself is kept";
    EXPECT_NEAR(body->x_min, 200, 2);

    const Word* stamped_word = Find(words, "Stamped");
    const Word* title = Find(words, "Title");
    ASSERT_TRUE(stamped_word != nullptr && title != nullptr);
    EXPECT_LT(title->y_max, kMargin + 1) << "in the top margin";
    // The title arrives as two words, so its centre is midway between the left edge of "Stamped"
    // and the right edge of "Title": about 612 / 2 = 306.
    EXPECT_NEAR((stamped_word->x_min + title->x_max) / 2, kWidth / 2, 3) << "centred";

    const Word* number = Find(words, std::to_string(page));
    ASSERT_NE(number, nullptr);
    EXPECT_GT(number->y_min, kHeight - kMargin - 1) << "in the bottom margin";
    // The number ends at 612 - 28.8 = 583.2. The template's margin-right of 2em is not applied: at
    // 10pt it would move the edge 20 points further left, outside the tolerance.
    EXPECT_NEAR(number->x_max, kWidth - kMargin, 2) << "at the right margin";
    const Word* printed_by = Find(words, "Printed");
    ASSERT_NE(printed_by, nullptr);
    EXPECT_GT(printed_by->y_min, kHeight - kMargin - 1);
    EXPECT_EQ(Find(words, "https://example.test/"), nullptr) << "the template asks for no address";
  }
}

TEST_F(PdfStamperTest, EmptyTemplatesGiveTheDefaultHeaderAndFooterWithTheAddress) {
  std::string printed = MakeDocument(2);
  cef_webkit::StampSetup setup;
  setup.title = "Default";
  setup.url = "https://example.test/page";
  setup.date = "2024-05-06";
  setup.margins = {kMargin, kMargin, kMargin, kMargin};
  std::string error;
  ASSERT_TRUE(cef_webkit::StampPdf(printed, Path("out.pdf"), setup, &error)) << error;
  std::vector<Word> words = WordsOnPage(Path("out.pdf"), 2);
  const Word* date = Find(words, "2024-05-06");
  const Word* address = Find(words, "https://example.test/page");
  // The default footer joins the page and the page count with a slash, so the second of two pages
  // reads "2/2".
  const Word* count = Find(words, "2/2");
  ASSERT_TRUE(date != nullptr && address != nullptr && count != nullptr);
  EXPECT_LT(date->y_max, kMargin + 1);
  EXPECT_NEAR(date->x_min, kMargin, 2);
  EXPECT_GT(address->y_min, kHeight - kMargin - 1);
  EXPECT_NEAR(count->x_max, kWidth - kMargin, 2);
  ASSERT_NE(Find(words, "Default"), nullptr);
}

TEST_F(PdfStamperTest, FailuresSayWhyAndLeaveNoTarget) {
  cef_webkit::StampSetup setup;
  std::string error;
  EXPECT_FALSE(cef_webkit::StampPdf(Path("missing.pdf"), Path("out.pdf"), setup, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));

  Write("not.pdf", "plain text");
  EXPECT_FALSE(cef_webkit::StampPdf(Path("not.pdf"), Path("out.pdf"), setup, &error));

  std::string printed = MakeDocument(1);
  // Cleared so that a message left by the earlier failures cannot satisfy the check below.
  error.clear();
  EXPECT_FALSE(cef_webkit::StampPdf(printed, Path("no/such/folder/out.pdf"), setup, &error));
  EXPECT_FALSE(error.empty());
  // Writing over the source while reading it would destroy the print.
  EXPECT_FALSE(cef_webkit::StampPdf(printed, printed, setup, &error));
  EXPECT_FALSE(WordsOnPage(printed, 1).empty());
}

}  // namespace

/*
 * Checks the text rules that work without a window: cutting UTF-8, line endings, pictures, font
 * fallbacks, file masks and icon lookup. Short inputs are compared with the results written beside
 * them. Two tests touch something outside themselves: the picture test replaces a service that the
 * process shares, and the icon test writes to the temporary folder. Both put things back at their
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/file_dialog.h"
#include "platform/runtime/fonts.h"
#include "platform/runtime/icon_files.h"
#include "platform/runtime/line_endings.h"
#include "platform/runtime/picture_service.h"
#include "platform/runtime/utf8_cut.h"

namespace {

using namespace runtime;

TEST(WindowTextRules, CuttingNeverSplitsACharacter) {
  // A cut that falls inside a character moves back to its first byte: at 4, "ab" would keep two of
  // the euro sign's three bytes, so the cut goes back to 2. Where going back finds no such byte,
  // the limit of 3 is used as it is.
  struct Row {
    std::string text;
    size_t max;
    std::string expected;
  } rows[] = {
      {"abc", 5, "abc"},
      {"abcdef", 3, "abc"},
      {"ab\xE2\x82\xAC", 4, "ab"},  // the euro sign needs three bytes
      {"ab\xE2\x82\xAC", 5, "ab\xE2\x82\xAC"},
      {"\xC3\xA9\xC3\xA9", 3, "\xC3\xA9"},     // é é
      {"a\x80\x80\x80\x80z", 3, "a\x80\x80"},  // not UTF-8: cut where asked
  };
  for (const Row& row : rows)
    EXPECT_EQ(CutAtCharacter(row.text, row.max), row.expected) << row.text << " / " << row.max;
}

TEST(WindowTextRules, TextBoxLinesAreLfOnScreenAndCrLfInTheVariable) {
  // CR LF becomes one LF, not two, and a lone CR counts as a line end as well.
  EXPECT_EQ(ScreenLines("a\r\nb\rc\nd"), "a\nb\nc\nd");
  // A CR LF that is already there gains no second CR, so text in either form can be passed in.
  EXPECT_EQ(CrLfLines("a\nb\r\nc"), "a\r\nb\r\nc");
  EXPECT_EQ(CrLfLines(ScreenLines("x\r\ny\r\n")), "x\r\ny\r\n");
}

TEST(WindowTextRules, PicturesGoThroughTheInstalledServiceOrTheMinimalOne) {
  EXPECT_EQ(FormatPicture(AnyValue(3.14159), "n10.2"), "3.14");
  EXPECT_EQ(FormatPicture(AnyValue(2.0), "@N8"), "2");
  EXPECT_EQ(FormatPicture(AnyValue("text  "), "s255"), "text  ");
  // Reading a number skips the leading blank and stops where the digits end.
  EXPECT_EQ(DeformatPicture(" 12.5 apples", "n10.2").AsReal(), 12.5);
  EXPECT_TRUE(DeformatPicture("abc", "s20").IsText());
  // The service is set for the whole process, so it has to be replaced by the empty one below, or
  // later tests would get these lambdas.
  SetPictureService({[](const AnyValue& v, std::string_view p) {
                       return "[" + std::string(p) + ":" + v.AsText() + "]";
                     },
                     [](std::string_view, std::string_view) { return AnyValue(7); }});
  EXPECT_EQ(FormatPicture(AnyValue(1), "n10.2"), "[n10.2:1]");
  EXPECT_EQ(DeformatPicture("x", "n10.2").AsInteger(), 7);
  SetPictureService({});
  EXPECT_EQ(FormatPicture(AnyValue(1), "n10.2"), "1.00");
}

TEST(WindowTextRules, FontsFallBackToLookAlikesAndThenAGenericFamily) {
  std::vector<std::string> courier = FontFamilies("courier new");
  // Ends the test before front and back are read from too short a list: the name asked for, at
  // least one look-alike and the generic family.
  ASSERT_GE(courier.size(), 3u);
  EXPECT_EQ(courier.front(), "courier new");
  EXPECT_EQ(courier.back(), "monospace");
  EXPECT_EQ(FontFamilies("Segoe UI").back(), "sans-serif");
  EXPECT_EQ(FontFamilies("Fancy Face"), (std::vector<std::string>{"Fancy Face", "sans-serif"}));
}

TEST(WindowTextRules, FileMasksComeInPairsOfNameAndPatterns) {
  std::vector<FileMask> masks = ParseFileMasks("Png|*.png|All Files|*.*");
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_EQ(masks[0].name, "Png");
  EXPECT_EQ(masks[1].patterns, std::vector<std::string>{"*.*"});
  std::vector<FileMask> pdf = ParseFileMasks("*.pdf|*.pdf");
  ASSERT_EQ(pdf.size(), 1u);
  EXPECT_EQ(pdf[0].name, "*.pdf");
  std::vector<FileMask> several = ParseFileMasks("Pages|*.htm;*.html");
  EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.htm", "*.html"}));
  EXPECT_EQ(ParseFileMasks("Odd").size(), 1u) << "a name without patterns matches itself";
  // The trailing * is left out of the extension, so *.htm* gives .htm. A path with an extension
  // keeps it, *.* adds none, and the dot in /tmp.d does not count because it belongs to a folder.
  EXPECT_EQ(WithMaskExtension("/tmp/page", ParseFileMasks("HTML|*.htm*")[0]), "/tmp/page.htm");
  EXPECT_EQ(WithMaskExtension("/tmp/page.txt", ParseFileMasks("HTML|*.htm*")[0]), "/tmp/page.txt");
  EXPECT_EQ(WithMaskExtension("/tmp/page", ParseFileMasks("All|*.*")[0]), "/tmp/page");
  EXPECT_EQ(WithMaskExtension("/tmp.d/page", ParseFileMasks("Pdf|*.pdf")[0]), "/tmp.d/page.pdf");
}

TEST(WindowTextRules, IconFilesAreFoundWithoutRegardToCase) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / "orvalt_icon_lookup";
  fs::create_directories(folder);
  std::ofstream(folder / "cefbrowserback.ico") << "icon";
  // The answer has the spelling found on disk and not the one asked for, so it can be opened where
  // file names are case-sensitive.
  EXPECT_EQ(FindIconFile((folder / "cefBrowserBack.Ico").string()),
            (folder / "cefbrowserback.ico").string());
  EXPECT_EQ(FindIconFile((folder / "missing.ico").string()), "");
  EXPECT_EQ(FindIconFile(""), "");
  // Reached even when a check above fails, because EXPECT, unlike ASSERT, does not leave the test.
  fs::remove_all(folder);
}

}  // namespace

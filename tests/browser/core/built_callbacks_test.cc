/*
 * Plays the engine's part against callback objects the program builds itself: takes a table from
 * GetReference, calls its entry routines and releases it, then looks at what reached the handlers.
 * Reference counts are checked along the way, because these objects may live on the heap and end
 * with their last release, or on the stack and outlast the engine's use. The PDF tests also cover
 * the conversion of an application record into the engine's print settings, and the visitor tests
 * the gathering of text over several calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/core/completed_callback.h"
#include "browser/core/pdf_print_callback.h"
#include "browser/core/string_visitor.h"
#include "tests/support/fake_table.h"

namespace {

struct Completions : ICompletedCallbackHandler {
  void on_complete(std::int32_t id) override { ids.push_back(id); }
  std::vector<std::int32_t> ids;
};

// What CEF does with a completion callback it was handed: complete it, then release it.
void CompleteAsCef(cef_completion_callback_t* table) {
  table->on_complete(table);
  cef_test::Release(table);
}

TEST(CefCompletedCallback, CompletesOnceAndGoesWithCefsReferenceWhenSoSetUp) {
  Completions handler;
  // Allocated with new and never deleted here, since the object frees itself when its count
  // reaches zero. With 1 as Init's second argument, completion drops the creator's reference, so
  // the count runs 1, 2 after GetReference(1), 1 after completion, and 0 after the engine's
  // release.
  auto* disposing = new CEF_CompletedCallbackClass();
  disposing->Init(11, 1);
  disposing->AddHandler(&handler);
  cef_completion_callback_t* table = disposing->GetReference(1);
  EXPECT_EQ(disposing->RefCount, 2);
  table->on_complete(table);
  EXPECT_EQ(disposing->RefCount, 1);  // the creator's reference went after the handlers ran
  cef_test::Release(table);           // the last one: the object is gone (the sanitizer checks)
  EXPECT_EQ(handler.ids, std::vector<std::int32_t>{11});

  // This one is on the stack, so it is set up with 0: completion must leave the creator's
  // reference alone, otherwise the last release would try to free an object that was not allocated
  // with new.
  CEF_CompletedCallbackClass kept;
  kept.Init(12, 0);
  kept.AddHandler(&handler);
  // Adding the same handler again makes a second record, so one completion calls it twice and 12
  // appears twice in the list.
  kept.AddHandler(&handler);
  CompleteAsCef(kept.GetReference(1));
  EXPECT_EQ(kept.RefCount, 1);
  EXPECT_EQ(handler.ids, (std::vector<std::int32_t>{11, 12, 12}));
  kept.RemoveHandler(&handler);  // both records
  CompleteAsCef(kept.GetReference(1));
  EXPECT_EQ(handler.ids.size(), 3u);
}

TEST(CefCompletedCallback, EntryRoutinesRefuseATableOfAnotherSize) {
  CEF_CompletedCallbackClass callback;
  // GetReference(0) hands out the table without counting a reference, which is why RefCount is
  // still 1 at the end.
  cef_completion_callback_t copy = *callback.GetReference(0);
  // The entry routines find their object through a pointer stored behind the plain CEF structure.
  // With the size set to the plain structure, that pointer would lie outside the copy, so they
  // must compare the size before reading it and answer 0 or do nothing.
  copy.base.size = sizeof(cef_completion_callback_t);  // without the owner pointer
  EXPECT_EQ(copy.base.release(&copy.base), 0);
  EXPECT_EQ(copy.base.has_one_ref(&copy.base), 0);
  EXPECT_EQ(copy.base.has_at_least_one_ref(&copy.base), 0);
  copy.on_complete(&copy);
  EXPECT_EQ(callback.RefCount, 1);
}

struct PdfDone : IPDFPrintCallbackHandler {
  void on_pdf_print_finished(std::int32_t id, Corvex& path, std::int32_t ok) override {
    seen += std::to_string(id) + " " + path.GetValue() + " " + std::to_string(ok) + ";";
  }
  std::string seen;
};

TEST(CefPdfPrintCallback, SettingsFromTheApplicationsRecord) {
  const struct {
    const char* what;
    std::int32_t width;
    double widthInches;
    std::int32_t scale, marginType, marginTop;
    double marginTopInches;
    // Whole-number widths are in micrometres, 25400 to the inch, so 127 gives 127 / 25400 = 0.005,
    // which integer division would turn into 0. A non-zero inch value wins over the whole number:
    // 8.5 beats 25400. Scale is a percentage, 150 giving 1.5, and margins are in points, 36 / 72 =
    // 0.5, read when the margin type is 2.
    double paper_width, scale_out, margin_top;  // expected
  } rows[] = {
      {"micrometres", 25400, 0, 0, 0, 0, 0, 1.0, 0.0, 0.0},
      {"few micrometres", 127, 0, 0, 0, 0, 0, 0.005, 0.0, 0.0},
      {"inches win", 25400, 8.5, 0, 0, 0, 0, 8.5, 0.0, 0.0},
      {"scale", 0, 0, 150, 0, 0, 0, 0.0, 1.5, 0.0},
      {"margins only when custom", 0, 0, 0, 0, 36, 0, 0.0, 0.0, 0.0},
      {"custom margin in points", 0, 0, 0, 2, 36, 0, 0.0, 0.0, 0.5},
      {"custom margin in inches", 0, 0, 0, 2, 36, 0.25, 0.0, 0.0, 0.25},
  };
  for (const auto& row : rows) {
    CEF_PdfPrintSettings record;
    record.Page_Width = row.width;
    record.Page_Width_Inches = row.widthInches;
    record.Scale_Factor = row.scale;
    record.Margin_Type = row.marginType;
    record.Margin_Top = row.marginTop;
    record.Margin_Top_Inches = row.marginTopInches;
    CEF_PDFPrintCallbackClass callback;
    callback.SetSettings(record);
    const cef_pdf_print_settings_t& s = *callback.GetSettingsAddress();
    EXPECT_DOUBLE_EQ(s.paper_width, row.paper_width) << row.what;
    EXPECT_DOUBLE_EQ(s.scale, row.scale_out) << row.what;
    EXPECT_DOUBLE_EQ(s.margin_top, row.margin_top) << row.what;
  }

  CEF_PdfPrintSettings texts;
  // The trailing blanks are deliberate: the converted texts are expected without them, "1-2" and
  // "<b>head</b>".
  texts.Header_Template = "<b>head</b>   ";
  texts.Page_Ranges = "1-2  ";
  texts.Landscape = 1;
  texts.Backgrounds_Enabled = 1;
  texts.Prefer_Page_Size_By_Css = 1;
  CEF_PDFPrintCallbackClass off;
  off.SetSettings(texts);
  EXPECT_EQ(off.Settings.display_header_footer, 0);  // header and footer off: templates unread
  EXPECT_EQ(off.Settings.header_template.length, 0u);
  EXPECT_EQ(core_test::Utf8({off.Settings.page_ranges.str, off.Settings.page_ranges.length}),
            "1-2");
  EXPECT_EQ(off.Settings.landscape, 1);
  EXPECT_EQ(off.Settings.print_background, 1);
  EXPECT_EQ(off.Settings.prefer_css_page_size, 1);
  // The same record with just the header and footer switch turned on, given to a fresh callback so
  // that nothing set by the first conversion can carry over. The footer template was left empty
  // and must stay at length 0.
  texts.Header_Footer_Enabled = 1;
  CEF_PDFPrintCallbackClass on;
  on.SetSettings(texts);
  EXPECT_EQ(on.Settings.display_header_footer, 1);
  EXPECT_EQ(core_test::Utf8({on.Settings.header_template.str, on.Settings.header_template.length}),
            "<b>head</b>");
  EXPECT_EQ(on.Settings.footer_template.length, 0u);
}

TEST(CefPdfPrintCallback, FinishedReachesEveryHandlerWithThePath) {
  PdfDone a, b;
  CEF_PDFPrintCallbackClass callback;
  callback.Init(21);
  callback.AddHandler(&a);
  callback.AddHandler(&b);
  cef_pdf_print_callback_t* table = callback.GetReference(1);
  std::u16string path = u"/tmp/out.pdf";
  cef_string_t s{path.data(), path.size(), nullptr};
  // The result 0 must reach the handlers unchanged, and the path must arrive converted from
  // UTF-16.
  table->on_pdf_print_finished(table, &s, 0);
  cef_test::Release(table);
  EXPECT_EQ(a.seen, "21 /tmp/out.pdf 0;");
  EXPECT_EQ(b.seen, a.seen);
  EXPECT_EQ(callback.RefCount, 1);
}

struct Visits : IStringVisitor {
  void OnVisit(CEF_StringVisitorClass& visitor) override { texts.push_back(visitor.GetValue()); }
  std::vector<std::string> texts;
};

TEST(CefStringVisitor, VisitsAccumulateInTheDesiredEncoding) {
  Visits handler;
  CEF_StringVisitorClass visitor;
  visitor.SetCallbackId(5);
  visitor.AddHandler(&handler);
  cef_string_visitor_t* table = visitor.GetReference(1);
  EXPECT_EQ(visitor.IsVisited(), 0);
  // The strings are copied into a non-const variable because the CEF string structure takes a
  // writable pointer.
  for (std::u16string text : {u"abc", u"", u"def"}) {
    cef_string_t s{text.data(), text.size(), nullptr};
    table->visit(table, &s);
  }
  // A null string adds no text but still counts as a visit. The four visits therefore show the
  // handler "abc", "abc" after the empty text, "abcdef", and "abcdef" again.
  table->visit(table, nullptr);
  cef_test::Release(table);
  EXPECT_EQ(visitor.GetValue(), "abcdef");
  EXPECT_EQ(visitor.IsVisited(), 1);
  EXPECT_EQ(handler.texts, (std::vector<std::string>{"abc", "abc", "abcdef", "abcdef"}));
  EXPECT_EQ(visitor.GetCallbackId(), 5);
  EXPECT_EQ(visitor.RefCount, 1);

  CEF_StringVisitorClass utf8;
  // The encoding is chosen before the visit, and U+00E4 then comes out as the two UTF-8 bytes C3
  // A4.
  utf8.DesiredEncoding = Corvex::kUtf8;
  std::u16string umlaut = u"\u00E4";
  cef_string_t s{umlaut.data(), umlaut.size(), nullptr};
  utf8.visit(&s);
  Corvex out;
  utf8.GetValue(out);
  EXPECT_EQ(out.GetValue(), "\xC3\xA4");
}

}  // namespace

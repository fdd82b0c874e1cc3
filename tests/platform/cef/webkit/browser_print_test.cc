/*
 * Prints a page served over loopback through the browser host and inspects what comes out. For
 * PDFs, a counting callback records the answer, the test waits for it, and pdftotext turns the
 * file back into text that is checked page by page. Failing jobs go through the same helper and
 * must answer just once. The last test watches GTK's own list of windows for the print dialog,
 * cancels it and loads again.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cef/strings.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/temp_folder.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;

// The application's templates: the title centred above, a line and the page number below.
constexpr char16_t kHeader[] =
    u"<div style=\"font-size: 12pt;width:100%;text-align:center\" class=\"title\"></div>";
constexpr char16_t kFooter[] =
    u"<div style=\"font-size: 10pt;width:100%;text-align:center\">Printed By Glintra Demo<span "
    u"class=pageNumber style=\"float:right; margin-right:2em\"></span></div>";

// Three pages or so of text under a title.
std::string LongPage() {
  // The title's words do not occur in the body lines, so finding "Quarterly Stock" in the PDF's
  // text means that the header was printed.
  std::string page = "<html><head><title>Quarterly Stock</title></head><body>";
  for (int i = 1; i <= 150; ++i) page += "<p>Line " + std::to_string(i) + " of the stock list</p>";
  return page + "</body></html>";
}

struct PdfCallback {
  // Must stay the first member: the callback receives a pointer to the table and casts it straight
  // back to PdfCallback.
  cef_test::CountingFake<cef_pdf_print_callback_t> fake;
  std::mutex mutex;
  std::u16string path;
  std::atomic<int> calls{0};
  // Starts at -1, which is neither success (1) nor failure (0), so a callback that never ran
  // cannot pass for either.
  std::atomic<int> ok{-1};
  std::atomic<bool> on_gui_thread{false};
  PdfCallback() {
    fake.table.on_pdf_print_finished = [](cef_pdf_print_callback_t* t, const cef_string_t* path,
                                          int ok) {
      auto* self = reinterpret_cast<PdfCallback*>(t);
      {
        std::scoped_lock lock(self->mutex);
        self->path = TextOf(path);
      }
      self->on_gui_thread = gui::IsGuiThread();
      self->ok = ok;
      // Counted last: whoever sees calls above 0 also sees the path, thread and result stored
      // before it.
      self->calls++;
    };
  }
  // Adds the reference that the receiver has to give back; the count goes from 1 to 2 here.
  cef_pdf_print_callback_t* Give() {
    cef_test::AddRef(&fake.table);
    return &fake.table;
  }
  // Being called is not enough. The count must also be back at 1, since the object sits on the
  // test's stack and must not be destroyed while the browser still holds a reference.
  bool Answered() const { return calls > 0 && fake.refs == 1; }
};

// Prints the browser's page to `path` and waits for the callback's answer.
void PrintToPdf(cef_browser_t* browser, const std::string& path,
                const cef_pdf_print_settings_t& settings, PdfCallback& callback) {
  // The host call only starts the job; its result comes through the callback, which is why the
  // wait follows outside the lambda.
  WithHost(browser, [&](cef_browser_host_t* host) {
    const std::u16string target = Wide(path);
    cef_string_t arg = Text(target);
    host->print_to_pdf(host, &arg, &settings, callback.Give());
  });
  ASSERT_TRUE(testing_support::WaitUntil([&] { return callback.Answered(); }));
  EXPECT_EQ(callback.calls.load(), 1);
  EXPECT_TRUE(callback.on_gui_thread.load());
}

// pdftotext's text of the file, pages ended by form feeds.
std::string PdfText(const std::string& path) {
  // If the tool cannot be run the text stays empty, Pages then finds nothing, and the page count
  // check in the test fails.
  std::string text;
  const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // fread gives 0 at the end of the output or on an error, and either one ends the loop. Only
    // the n bytes just read are appended, as the buffer is not terminated.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

std::vector<std::string> Pages(const std::string& text) {
  // Text counts as a page only once a form feed closes it: "a\fb\f" gives "a" and "b", whatever
  // follows the last form feed is dropped, and text without one gives no pages.
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

// The layer's temporary files of PDF jobs in the temporary folder.
std::vector<std::string> PrintLeftovers() {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(g_get_tmp_dir())) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("orvalt-print-", 0) == 0) found.push_back(name);
  }
  return found;
}

bool PrintDialogShown() {
  // GTK registers a type when it is first used, so the lookup gives 0 until a print dialog has
  // been created. The check against 0 below keeps that value out of the instance test. Call this
  // on the GUI thread, as it walks GTK's windows.
  const GType dialog_type = g_type_from_name("GtkPrintUnixDialog");
  bool shown = false;
  GList* windows = gtk_window_list_toplevels();
  for (GList* link = windows; link != nullptr; link = link->next) {
    shown = shown || (dialog_type != 0 && G_TYPE_CHECK_INSTANCE_TYPE(link->data, dialog_type) &&
                      gtk_widget_get_visible(GTK_WIDGET(link->data)));
  }
  // The list belongs to the caller but the windows in it do not, so only the links are freed.
  g_list_free(windows);
  return shown;
}

// The title arrives after the load may have ended: printing waits for it.
auto TitleIs(std::u16string title) {
  // The title is captured by value because the returned lambda outlives this function's argument.
  // It searches the whole log, so a title that came before the wait began counts too.
  return [title](const std::vector<Event>& events) {
    for (const Event& e : events) {
      if (e.name == "title" && e.text == title) return true;
    }
    return false;
  };
}

TEST_F(BrowserSide, PdfWithTheApplicationsSettingsHasTheTitleAndPageNumbersOnEveryPage) {
  LoopbackSite site({{"/stock", 200, LongPage()}});
  TempFolder folder;
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/stock"));
  ASSERT_TRUE(client.log.WaitUntil(TitleIs(u"Quarterly Stock")));
  struct Row {
    bool header_footer;
  } rows[] = {{true}, {false}};
  // Taken before printing, so that files already lying in the temporary folder are not blamed on
  // these jobs.
  const std::vector<std::string> leftovers = PrintLeftovers();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.header_footer ? "with header and footer" : "plain");
    const std::string path = folder.Path(row.header_footer ? "stamped.pdf" : "plain.pdf");
    // As the application leaves them: everything 0 but the header, footer and backgrounds.
    cef_pdf_print_settings_t settings{};
    // Declared beside the settings so that both strings live until PrintToPdf has returned.
    const std::u16string header = kHeader, footer = kFooter;
    if (row.header_footer) {
      settings.display_header_footer = 1;
      settings.print_background = 1;
      settings.header_template = Text(header);
      settings.footer_template = Text(footer);
    }
    PdfCallback callback;
    PrintToPdf(loaded.browser(), path, settings, callback);
    EXPECT_EQ(callback.ok.load(), 1);
    EXPECT_EQ(callback.path, Wide(path));
    const std::vector<std::string> pages = Pages(PdfText(path));
    // Needs at least two pages, or the loop below could not tell a header on every page from one
    // on the first page alone.
    ASSERT_GE(pages.size(), 2u) << PdfText(path);
    EXPECT_NE(pages.front().find("Line 1 of the stock list"), std::string::npos);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const std::string& page = pages[i];
      const bool titled = page.find("Quarterly Stock") != std::string::npos;
      const bool footed = page.find("Printed By Glintra Demo") != std::string::npos;
      // Compares both ways: the stamped file must have the title on each page and the plain one on
      // none.
      EXPECT_EQ(titled, row.header_footer);
      EXPECT_EQ(footed, row.header_footer);
      if (!row.header_footer) continue;
      // The page number ends the footer's line.
      const std::size_t line = page.find("Printed By Glintra Demo");
      // Stopping at the line's end keeps digits from later lines out of the search.
      const std::size_t end = page.find('\n', line);
      // 23 is the length of "Printed By Glintra Demo". On the second page a line ending in "Demo
      // 2" leaves "   2", and the search for "2" ignores the padding that -layout puts in.
      const std::string rest = page.substr(line + 23, end - line - 23);
      EXPECT_NE(rest.find(std::to_string(i + 1)), std::string::npos) << rest;
    }
  }
  EXPECT_EQ(PrintLeftovers(), leftovers) << "WebKit's own output went after stamping";
}

TEST_F(BrowserSide, PdfThatCannotBeWrittenReportsFailureOnce) {
  LoopbackSite site({{"/stock", 200, LongPage()}});
  TempFolder folder;
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/stock"));
  struct Row {
    std::string path;
    const char16_t* ranges;
  } rows[] = {
      {"", u""},                                       // no file named
      {folder.Path("no/such/folder/out.pdf"), u""},  // a folder that is not there
      {folder.Path("ranges.pdf"), u"5-2"},           // pages that are none
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    cef_pdf_print_settings_t settings{};
    const std::u16string ranges = row.ranges;
    settings.page_ranges = Text(ranges);
    PdfCallback callback;
    PrintToPdf(loaded.browser(), row.path, settings, callback);
    // Failure must be reported as 0; the initial -1 would mean no answer. PrintToPdf has already
    // checked that there was one call, on the GUI thread.
    EXPECT_EQ(callback.ok.load(), 0);
    // A row without a path names no file to look for.
    if (!row.path.empty()) {
      EXPECT_FALSE(std::filesystem::exists(row.path));
    }
  }
}

// The print dialog opens over the browser's window; cancelled, it prints nothing.
TEST_F(BrowserSide, PrintOpensTheDialog) {
  LoopbackSite site({{"/stock", 200, LongPage()}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/stock"));
  WithHost(loaded.browser(), [](cef_browser_host_t* host) { host->print(host); });
  // The dialog is looked for on the GUI thread, repeatedly, because print may return before it is
  // on screen.
  ASSERT_TRUE(testing_support::WaitOnGui(&PrintDialogShown));
  gui::CallOnGuiThread([] {
    // Cancels each visible dialog among the toplevel windows, not just the print dialog, so
    // nothing modal stays behind to block the load below.
    GList* windows = gtk_window_list_toplevels();
    for (GList* link = windows; link != nullptr; link = link->next) {
      if (GTK_IS_DIALOG(link->data) && gtk_widget_get_visible(GTK_WIDGET(link->data)))
        gtk_dialog_response(GTK_DIALOG(link->data), GTK_RESPONSE_CANCEL);
    }
    g_list_free(windows);
  });
  EXPECT_TRUE(testing_support::WaitOnGui([] { return !PrintDialogShown(); }));
  loaded.Load(site.Url("/stock"));  // the browser goes on
  EXPECT_EQ(client.log.Last("load_end").value, 200);
}

}  // namespace
}  // namespace webkit_test

// ReadPageValues with a real browser, run as the frame runs it, on the demo site's support form:
// every query button's answer in the result box, a failed query's message box, and the find box.
#include "app/read_page_values.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/runtime/file_dialog.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/screen_input.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/message_boxes.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"

namespace {

using namespace orvalt::read_page_values;
using app_testing::Boxes;
using app_testing::Shown;
using app_testing::Type;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;

constexpr char kFormTitle[] = "Support Request - Glintra Demo Site";

// The window on the support form, loaded over http through the address box (the browser side
// does not trust the site's https yet).
class ReadPageValuesTest : public app_testing::ProgramWindowsTest {
 protected:
  // Leaves each test with the support form loaded. The https start address is checked as text,
  // then replaced by its http twin. Emitting "activate" on the entry is what GTK itself does when
  // the user presses Enter there, and the title wait keeps a test from querying a half-loaded
  // page.
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    thread_ = std::make_unique<ProcedureThread>(&orvalt::ReadPageValues);
    window_ = thread_->WaitForWindow();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Shown(window_, kUrl) == site_.https + "/supportform"; }))
        << Shown(window_, kUrl);
    Type(window_, kUrl, site_.http + "/supportform");
    gui::CallOnGuiThread(
        [&] { g_signal_emit_by_name(gui::ControlWidget(window_, kUrl), "activate"); });
    ASSERT_TRUE(app_testing::WaitForTitle(window_, kFormTitle));
  }
  // Also runs when SetUp stopped early, hence the null check. A thread that has already finished
  // is not asked to close again, and the thread object goes before the base class takes down what
  // it set up.
  void TearDown() override {
    if (thread_ != nullptr && !thread_->Finished()) {
      runtime::screen::CloseRequested(window_);
      EXPECT_TRUE(thread_->Join());
    }
    thread_.reset();
    ProgramWindowsTest::TearDown();
  }

  // The result box's text once the button's answer has replaced what it showed.
  std::string Answer(int button) {
    // The answer is recognised by a change of text, so two queries in a row must have different
    // answers. Asking for the same value twice would wait in vain and then return the old text.
    const std::string before = Shown(window_, kResult);
    runtime::screen::Pressed(window_, button);
    WaitUntil([&] { return Shown(window_, kResult) != before; });
    return Shown(window_, kResult);
  }
  std::string SearchText() {
    std::string text;
    gui::CallOnGuiThread([&] {
      // The returned string belongs to the find controller, so it is copied while still on the GUI
      // thread. Before the first search there is none, and null becomes an empty text.
      const char* shown = webkit_find_controller_get_search_text(
          webkit_web_view_get_find_controller(app_testing::WebViewOf(window_)));
      text = shown != nullptr ? shown : "";
    });
    return text;
  }

  std::unique_ptr<ProcedureThread> thread_;
  HWND window_ = nullptr;
};

TEST_F(ReadPageValuesTest, EachButtonReadsItsValueFromTheForm) {
  EXPECT_EQ(Shown(window_, kElementId), "SPR__YourName");
  EXPECT_EQ(Shown(window_, kAttributeName), "class");
  EXPECT_EQ(Answer(kGetValue), "Jane Citizen");
  EXPECT_EQ(Answer(kGetAttribute), "spr-field spr-required");
  const std::string element = Answer(kGetHtml);
  // The element's answer includes its own tag and not just what is inside it.
  EXPECT_TRUE(element.starts_with("<input")) << element;
  EXPECT_NE(element.find("id=\"SPR__YourName\""), std::string::npos) << element;
  const std::string head = Answer(kGetHead);
  EXPECT_NE(head.find(std::string("<title>") + kFormTitle + "</title>"), std::string::npos)
      << head.substr(0, 200);
  const std::string body = Answer(kGetBody);
  EXPECT_TRUE(body.starts_with("<body")) << body.substr(0, 80);
  EXPECT_EQ(body.find("<title>"), std::string::npos) << "the body only";
  app_testing::SaveScreenshot(window_, "read_page_values");

  // The form's markup is longer than the result box holds: it shows cut.
  const std::string document = Answer(kGetDocument);
  EXPECT_TRUE(document.starts_with("<html")) << document.substr(0, 80);
  // The result holds each line break as CR LF; the box shows LF.
  const std::size_t held = document.size() + std::count(document.begin(), document.end(), '\n');
  // The cut text must fill the result up to at most three characters short of its length. Much
  // less would mean that the text was cut too early.
  EXPECT_GT(held, kResultLength - 4);
  EXPECT_LE(held, kResultLength);
  // The closing tag stands at the document's very end, so its absence confirms that the end was
  // dropped.
  EXPECT_EQ(document.find("</html>"), std::string::npos) << "not cut";

  Type(window_, kAttributeName, "name");
  EXPECT_EQ(Answer(kGetAttribute), "YourName") << "the typed name is asked for";
}

TEST_F(ReadPageValuesTest, AFailedQueryShowsItsBoxAndLeavesTheResult) {
  Boxes boxes;
  // Puts a known value in the result box, so that the last check can tell an untouched result from
  // an emptied one.
  EXPECT_EQ(Answer(kGetValue), "Jane Citizen");
  Type(window_, kElementId, "NoSuchElement");
  // Pressed directly and not through Answer, which would wait for a change of the result that must
  // not come.
  runtime::screen::Pressed(window_, kGetValue);
  ASSERT_TRUE(WaitUntil([] { return !Boxes::Seen().empty(); }));
  const std::string box = Boxes::Seen().front();
  EXPECT_TRUE(box.starts_with(std::string(runtime::kDefaultMessageCaption) + ": DOM failure: "))
      << box;
  // The box may appear before the query's handling is over. Settling lets a late write to the
  // result show up before the comparison.
  thread_->Settle();
  EXPECT_EQ(Shown(window_, kResult), "Jane Citizen");
}

TEST_F(ReadPageValuesTest, EnterInTheFindBoxAndCtrlFInThePageSearchForwards) {
  Type(window_, kSearch, "citizen");
  runtime::screen::Key(window_, kSearch, runtime::kKeyEnter, 0);
  EXPECT_TRUE(WaitUntil([&] { return SearchText() == "citizen"; })) << SearchText();
  gui::CallOnGuiThread([&] {
    // Replaces the search text behind the program's back, so that seeing "citizen" again can only
    // come from Ctrl+F. The last two arguments are no search options and at most one match.
    webkit_find_controller_search(
        webkit_web_view_get_find_controller(app_testing::WebViewOf(window_)), "Support", 0, 1);
  });
  ASSERT_EQ(SearchText(), "Support");
  gui::CallOnGuiThread([&] {
    GtkWidget* top = gtk_widget_get_toplevel(gui::WindowWidget(window_));
    // A key event goes to the widget that has the focus. With the web view focused, Ctrl+F arrives
    // in the page and not in the find box.
    gtk_widget_grab_focus(GTK_WIDGET(app_testing::FindWebView(top)));
    testing_support::SendKey(top, GDK_KEY_f, GDK_CONTROL_MASK);
  });
  EXPECT_TRUE(WaitUntil([&] { return SearchText() == "citizen"; })) << SearchText();
}

// Stands for a user who cancels: it returns false and leaves the file name as it was.
bool CancelDialog(const runtime::FileDialogRequest&, std::string*) { return false; }

TEST_F(ReadPageValuesTest, ACancelledFileLookupEmptiesTheAddressAndLoadsNothing) {
  // Installed before the press, as the lookup asks for its dialog then. It is taken out only after
  // the address has emptied, which shows that the dialog has been answered.
  runtime::SetFileDialogDrawer(&CancelDialog);
  runtime::screen::Pressed(window_, kLookupFile);
  EXPECT_TRUE(WaitUntil([&] { return Shown(window_, kUrl).empty(); })) << Shown(window_, kUrl);
  runtime::SetFileDialogDrawer(nullptr);
  thread_->Settle();
  EXPECT_EQ(app_testing::Page(window_).title, kFormTitle) << "nothing loaded";
}

}  // namespace

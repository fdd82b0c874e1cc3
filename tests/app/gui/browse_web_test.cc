// BrowseWeb with a real browser, run as the frame runs it, against the demo site: the address
// box and the navigation buttons, find, print to PDF, developer tools, the bookmarks, the
// sign-in dialog, the page queries of the local JavaScript test and a download. The site's
// https pages are not trusted by the browser side yet: pages are typed in over http.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include "app/browse_web.h"
#include "app/glintra_login.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/debug_output.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/pdf_text.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"
#include "tests/support/test_download_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace orvalt::browse_web;
using app_testing::IsVisible;
using app_testing::Page;
using app_testing::Shown;
using app_testing::Type;
using testing_support::ProcedureThread;
using testing_support::WaitOnGui;
using testing_support::WaitUntil;

using testing_support::kTestDownloads;

constexpr char kHome[] = "Glintra Demo Site";
constexpr char kDownloadsPage[] = "Downloads - Glintra Demo Site";

// Where the PDF save dialog saves.
std::string pdf_file;
bool ChoosePdfFile(const runtime::FileDialogRequest&, std::string* chosen) {
  *chosen = pdf_file;
  return true;
}

class BrowseWebTest : public app_testing::ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    kTestDownloads.Empty();
    thread_ = std::make_unique<ProcedureThread>(&orvalt::BrowseWeb);
    window_ = thread_->WaitForWindow();
    ASSERT_NE(window_, nullptr);
    // What is typed before the start address shows would be written over.
    ASSERT_TRUE(WaitUntil([&] { return Shown(window_, kUrl) == site_.https + "/"; }))
        << "the start address: " << Shown(window_, kUrl);
  }
  void TearDown() override {
    if (thread_ != nullptr && !thread_->Finished()) {
      runtime::screen::CloseRequested(window_);
      EXPECT_TRUE(thread_->Join());
    }
    thread_.reset();
    ProgramWindowsTest::TearDown();
  }

  // The user types the address and presses Enter; answers whether the page came.
  bool Go(const std::string& path, const std::string& title) {
    return app_testing::GoTo(*thread_, window_, kUrl, site_.http + path, title);
  }
  void Press(int control) { runtime::screen::Pressed(window_, control); }
  // A key pressed while the page has the keyboard.
  void KeyInPage(guint keyval, guint modifiers = 0) {
    gui::CallOnGuiThread([&] {
      GtkWidget* top = gtk_widget_get_toplevel(gui::WindowWidget(window_));
      gtk_widget_grab_focus(GTK_WIDGET(app_testing::FindWebView(top)));
      testing_support::SendKey(top, keyval, modifiers);
    });
  }
  std::string SearchText() {
    std::string text;
    gui::CallOnGuiThread([&] {
      const char* shown = webkit_find_controller_get_search_text(
          webkit_web_view_get_find_controller(app_testing::WebViewOf(window_)));
      text = shown != nullptr ? shown : "";
    });
    return text;
  }

  std::unique_ptr<ProcedureThread> thread_;
  HWND window_ = nullptr;
};

TEST_F(BrowseWebTest, TheAddressBoxAndTheNavigationButtonsDriveThePage) {
  EXPECT_FALSE(Shown(window_, kVersion).empty());
  EXPECT_FALSE(IsVisible(window_, kProgress));
  ASSERT_TRUE(Go("/", kHome));
  ASSERT_TRUE(Go("/downloads", kDownloadsPage));
  EXPECT_TRUE(WaitUntil([&] { return Shown(window_, kTitle) == kDownloadsPage; }))
      << "the title follows the page";
  EXPECT_TRUE(WaitUntil([&] { return Shown(window_, kUrl) == site_.http + "/downloads"; }));
  app_testing::SaveScreenshot(window_, "browse_web");
  Press(kBack);
  EXPECT_TRUE(app_testing::WaitForTitle(window_, kHome)) << "back";
  Press(kForward);
  EXPECT_TRUE(app_testing::WaitForTitle(window_, kDownloadsPage)) << "forward";
  Press(kRefresh);
  Press(kStop);
  thread_->Settle();
  EXPECT_TRUE(app_testing::WaitForTitle(window_, kDownloadsPage));
  EXPECT_TRUE(Go("/", kHome)) << "still browsing after a refresh and a stop";
}

TEST_F(BrowseWebTest, TheSearchBoxEnterAndCtrlFInThePageFindTheSearchText) {
  ASSERT_TRUE(Go("/downloads", kDownloadsPage));
  Type(window_, kSearch, "minute");
  runtime::screen::Key(window_, kSearch, runtime::kKeyEnter, 0);
  EXPECT_TRUE(WaitUntil([&] { return SearchText() == "minute"; })) << SearchText();
  // Another search runs; Ctrl+F in the page starts the window's again with the search text.
  gui::CallOnGuiThread([&] {
    webkit_find_controller_search(
        webkit_web_view_get_find_controller(app_testing::WebViewOf(window_)), "Home", 0, 1);
  });
  ASSERT_EQ(SearchText(), "Home");
  KeyInPage(GDK_KEY_f, GDK_CONTROL_MASK);
  EXPECT_TRUE(WaitUntil([&] { return SearchText() == "minute"; })) << SearchText();
  Press(kSearchNext);
  Press(kSearchPrevious);
  thread_->Settle();
  EXPECT_EQ(SearchText(), "minute") << "next and previous go on with the same search";
}

TEST_F(BrowseWebTest, PrintsToPdfWithTheTitleAboveAndPrintedByBelow) {
  ASSERT_TRUE(Go("/downloads", kDownloadsPage));
  pdf_file = Path("page.pdf");
  runtime::SetFileDialogDrawer(&ChoosePdfFile);
  Press(kPrintPdf);
  std::string text;
  EXPECT_TRUE(WaitUntil([&] {
    return fs::exists(pdf_file) &&
           (text = testing_support::PdfText(pdf_file)).find("Printed By Glintra Demo") !=
               std::string::npos;
  })) << text;
  runtime::SetFileDialogDrawer(nullptr);
  EXPECT_NE(text.find(kDownloadsPage), std::string::npos) << "the title in the header: " << text;
  const std::size_t footer = text.find("Printed By Glintra Demo");
  ASSERT_NE(footer, std::string::npos);
  const std::size_t line_end = text.find('\n', footer);
  EXPECT_NE(text.substr(footer, line_end - footer).find('1'), std::string::npos)
      << "the page number beside the footer: " << text.substr(footer, line_end - footer);
}

TEST_F(BrowseWebTest, F11InThePageOpensTheDeveloperTools) {
  ASSERT_TRUE(Go("/", kHome));
  KeyInPage(GDK_KEY_F11);
  EXPECT_TRUE(WaitOnGui([&] {
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(app_testing::WebViewOf(window_));
    return webkit_web_inspector_get_web_view(inspector) != nullptr;
  })) << "no inspector";
  engine_keeps_processes_ = true;
}

// "Local JavaScript Test" loads the sample page beside the program; its page queries get the
// sample answers.
TEST_F(BrowseWebTest, TheLocalJavaScriptTestIsAnsweredWithTheSampleValues) {
  DebugOutputCapture trace;
  Press(kLocalJavaScriptTest);
  // The sample page is not at the root of the file system, where "file:///jstest3.htm" points.
  ASSERT_TRUE(app_testing::WaitForTitle(window_, "Local JavaScript Test")) << Page(window_).uri;
  EXPECT_TRUE(Page(window_).uri.starts_with("file:///") &&
              Page(window_).uri.ends_with("/app_gui/jstest3.htm"))
      << Page(window_).uri;
  EXPECT_TRUE(WaitUntil([&] { return Shown(window_, kUrl) == Page(window_).uri; }));
  app_testing::RunInPage(window_, "document.getElementById('askNothing').click()");
  const std::string expected =
      "success, 6 values|1: string \"hello\"|2: string \"world\"|3: whole number 123|"
      "4: number 66.666|"
      "5: list [{\"NAME\":\"ann\",\"AGE\":30},{\"NAME\":\"tom\",\"AGE\":50}]|"
      "6: object {\"LINE1\":\"12 Harbour Road\",\"LINE2\":\"Port Ellis\"}";
  std::string shown;
  EXPECT_TRUE(WaitUntil([&] {
    app_testing::RunInPage(window_,
                           "document.title = [document.getElementById('outcome').textContent]"
                           ".concat(document.getElementById('answer').textContent.split('\\n'))"
                           ".join('|')");
    return (shown = Page(window_).title) == expected;
  })) << shown;
  EXPECT_TRUE(trace.Contains("Parms: 0"));
}

// The authentication test asks in the program's own dialog, which warns on plain http and names
// the host with its port; a wrong pair is asked again, the right one signs in.
TEST_F(BrowseWebTest, TheAuthenticationTestSignsInThroughTheProgramsDialog) {
  using namespace orvalt::glintra_login;
  ASSERT_TRUE(Go("/", kHome));
  Press(kAuthenticationTest);
  HWND dialog = thread_->WaitForWindow(window_);
  ASSERT_NE(dialog, nullptr) << "no sign-in dialog";
  EXPECT_TRUE(WaitUntil([&] { return Shown(dialog, kSite) == site_.http; })) << Shown(dialog, kSite);
  EXPECT_TRUE(IsVisible(dialog, kNotPrivate)) << "plain http is not private";
  app_testing::SaveScreenshot(dialog, "glintra_login");
  Type(dialog, kUser, "GX");
  Type(dialog, kPassword, "wrong");
  runtime::screen::Pressed(dialog, kSignIn);
  HWND again = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    again = thread_->Active();
    return again != nullptr && again != dialog && again != window_;
  })) << "a wrong password is asked again";
  Type(again, kUser, "GX");
  Type(again, kPassword, "plorum");
  runtime::screen::Pressed(again, kSignIn);
  EXPECT_TRUE(app_testing::WaitForTitle(window_, "Signed in - Glintra Demo Site"))
      << Page(window_).title;
}

TEST_F(BrowseWebTest, ACancelledSignInRefusesThePage) {
  using namespace orvalt::glintra_login;
  Press(kAuthenticationTest);
  HWND dialog = thread_->WaitForWindow(window_);
  ASSERT_NE(dialog, nullptr);
  runtime::screen::Pressed(dialog, kCancel);
  EXPECT_TRUE(WaitUntil([&] { return thread_->Active() == window_; }));
  EXPECT_TRUE(WaitUntil([&] { return Page(window_).uri.ends_with("/basic-auth/GX/plorum"); }));
  EXPECT_NE(Page(window_).title, "Signed in - Glintra Demo Site");
}

TEST_F(BrowseWebTest, ADownloadShowsItsProgressAndLandsInTheDownloadFolder) {
  ASSERT_TRUE(Go("/downloads", kDownloadsPage));
  app_testing::RunInPage(window_, "document.getElementById('smallFile').click()");
  const fs::path file = kTestDownloads.folder() / "GlintraReadme.txt";
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(file) && fs::file_size(file) > 0; })) << file;
  EXPECT_TRUE(WaitUntil([&] { return !IsVisible(window_, kProgress); }))
      << "the progress bar goes when the download is complete";
}

}  // namespace

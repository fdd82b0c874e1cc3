// The windows on the plain browser window, with real browsers, each run as the frame runs it:
// Zooming, CloseWindowFromJavaScript and CommandLineSwitches. Their start pages on the demo
// site are https addresses, which the browser side does not trust yet; the tests load their
// pages over http through the address box, as the user would type them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/close_window_from_javascript.h"
#include "app/command_line_switches.h"
#include "app/zooming.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/screen_input.h"
#include "platform/win32/debug_output.h"
#include "tests/support/gui_wait.h"
#include "tests/support/message_boxes.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"

namespace {

using app_testing::Boxes;
using app_testing::IsVisible;
using app_testing::Page;
using app_testing::Shown;
using app_testing::Type;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;
namespace plain = orvalt::plain_browser;

using ZoomingTest = app_testing::ProgramWindowsTest;

TEST_F(ZoomingTest, ZoomsInAndOutAndShowsTheLevelsOnceAnswered) {
  using namespace orvalt::zooming;
  // Declared before the thread, so it is destroyed after it and is still there for a box the
  // window shows while closing.
  Boxes boxes;
  ProcedureThread thread(&orvalt::Zooming);
  HWND window = thread.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return Shown(window, plain::kUrl) == site_.https + "/"; }));
  ASSERT_TRUE(app_testing::GoTo(thread, window, plain::kUrl, site_.http + "/", "Glintra Demo Site"));
  EXPECT_FALSE(IsVisible(window, kZoomLevelLabel)) << "hidden until the first answer";
  EXPECT_FALSE(IsVisible(window, kDefaultZoomLevelLabel));

  // Presses a query button and returns the label's text once it is visible and differs from
  // before. The result of the wait is dropped: if no new text comes, the old one is returned and
  // the caller's check fails on it. An answer equal to the visible text can't be told from no
  // answer, so the level has to change between two calls for the same label.
  auto level = [&](int button, int label) {
    const std::string before = Shown(window, label);
    runtime::screen::Pressed(window, button);
    WaitUntil([&] { return IsVisible(window, label) && Shown(window, label) != before; });
    return Shown(window, label);
  };
  EXPECT_EQ(level(kGetZoom, kZoomLevelLabel), "Zoom level = 0");
  EXPECT_FALSE(IsVisible(window, kDefaultZoomLevelLabel)) << "only the asked label shows";

  runtime::screen::Pressed(window, kZoomIn);
  const std::string in = level(kGetZoom, kZoomLevelLabel);
  ASSERT_TRUE(in.starts_with("Zoom level = ")) << in;
  // "Zoom level = " is 13 characters long, so substr(13) leaves just the number: "Zoom level =
  // 0.5" would give 0.5.
  EXPECT_GT(std::stod(in.substr(13)), 0) << in;
  double factor = 0;
  // The label shows only what the program reports. The web view's own factor, where 1.0 is normal
  // size, proves that the page really grew; it is read on the GUI thread, as GTK widgets require.
  gui::CallOnGuiThread(
      [&] { factor = webkit_web_view_get_zoom_level(app_testing::WebViewOf(window)); });
  EXPECT_GT(factor, 1.0) << "the page is bigger";
  app_testing::SaveScreenshot(window, "zooming");

  // Two steps out after one step in end one step below the start. A single press would only lead
  // back to 0, and the check for a negative level would fail.
  runtime::screen::Pressed(window, kZoomOut);
  runtime::screen::Pressed(window, kZoomOut);
  const std::string out = level(kGetZoom, kZoomLevelLabel);
  EXPECT_LT(std::stod(out.substr(13)), 0) << out;

  // The level box holds 0 from the start: CEF's level 0, the default.
  runtime::screen::Pressed(window, kSetZoom);
  // The label held a negative level until now, so reading 0 again shows that the set button took
  // effect.
  EXPECT_EQ(level(kGetZoom, kZoomLevelLabel), "Zoom level = 0");
  EXPECT_EQ(level(kGetDefaultZoom, kDefaultZoomLevelLabel), "Default zoom level = 0");

  runtime::screen::Pressed(window, kCanZoomReset);
  // No box has been shown before this press, so the first one seen is the answer.
  ASSERT_TRUE(WaitUntil([] { return !Boxes::Seen().empty(); }));
  const std::string box = Boxes::Seen().front();
  EXPECT_TRUE(box.starts_with(std::string(runtime::kDefaultMessageCaption) + ": Can zoom reset "))
      << box;
  // What follows the last blank must be a number: a text ending in "reset 1" gives "1". std::stoi
  // throws when there are no digits to read, which is what this line tests for.
  EXPECT_NO_THROW((void)std::stoi(box.substr(box.rfind(' ') + 1))) << box;

  runtime::screen::CloseRequested(window);
  EXPECT_TRUE(thread.Join());
}

// Holds the window's thread as a member, because Open returns while the window is still running
// and the tests join the thread later.
class CloseWindowFromJavaScriptTest : public app_testing::ProgramWindowsTest {
 protected:
  // The window on its sample page.
  HWND Open() {
    thread_ = std::make_unique<ProcedureThread>(&orvalt::CloseWindowFromJavaScript);
    HWND window = thread_->WaitForWindow();
    // A page that doesn't load is recorded as a failure, but the window is still returned. A null
    // window is passed on without a message, so callers have to check for it.
    if (window != nullptr && !app_testing::WaitForTitle(window, "Close From JavaScript")) {
      ADD_FAILURE() << "the sample page did not load: " << Page(window).uri;
    }
    return window;
  }
  void PressPageButton(HWND window) {
    // The click is made by script inside the page, so the button's own handler runs without the
    // test having to know where the button lies on the screen.
    app_testing::RunInPage(window, "document.getElementById('closeButton').click()");
  }
  std::unique_ptr<ProcedureThread> thread_;
};

TEST_F(CloseWindowFromJavaScriptTest, ThePagesButtonClosesTheWindowWhenAllowed) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Page(window).uri.starts_with("file:///")) << Page(window).uri;
  EXPECT_TRUE(Page(window).uri.ends_with("/Example5.Htm")) << "beside the program";
  app_testing::SaveScreenshot(window, "close_window_from_javascript");
  PressPageButton(window);
  // The test sends no close request of its own, so the thread can only end here because of the
  // page's button.
  EXPECT_TRUE(thread_->Join()) << "the page's close did not close the window";
}

TEST_F(CloseWindowFromJavaScriptTest, WithTheBoxClearedThePageCannotCloseTheWindow) {
  using orvalt::close_window_from_javascript::kCloseWindowOnPageClose;
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  // The check box is a GTK toggle button and has to be changed on the GUI thread. Settling
  // afterwards gives the window's thread time to take in the cleared box before the page asks to
  // close.
  gui::CallOnGuiThread([&] {
    gtk_toggle_button_set_active(
        GTK_TOGGLE_BUTTON(gui::ControlWidget(window, kCloseWindowOnPageClose)), FALSE);
  });
  thread_->Settle();
  PressPageButton(window);
  // There is no event to wait for when nothing should happen, so a fixed second is given in which
  // a wrong close would show.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(thread_->Finished()) << "the page closed the window";
  // The view stays usable, and the window's own close still runs the handshake.
  EXPECT_TRUE(app_testing::GoTo(*thread_, window, plain::kUrl, site_.http + "/", "Glintra Demo Site"));
  runtime::screen::CloseRequested(window);
  EXPECT_TRUE(thread_->Join());
}

using CommandLineSwitchesTest = app_testing::ProgramWindowsTest;

TEST_F(CommandLineSwitchesTest, ShowsTheTestPageAndTheVersionAndTracesItsClose) {
  // Set up before the thread starts, so that text traced early in the window's life is captured
  // too.
  DebugOutputCapture trace;
  ProcedureThread thread(&orvalt::CommandLineSwitches);
  HWND window = thread.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] {
    return Shown(window, plain::kUrl) == site_.https + "/docs/glintra3/MixedTest.Htm";
  })) << Shown(window, plain::kUrl);
  EXPECT_FALSE(Shown(window, plain::kVersion).empty()) << "the browser's version";
  ASSERT_TRUE(app_testing::GoTo(thread, window, plain::kUrl,
                                site_.http + "/docs/glintra3/MixedTest.Htm",
                                "Mixed Content Test - Glintra 3 Documentation"));
  // The title control is filled separately from the page title that GoTo waited for, so it may lag
  // behind and needs a wait of its own.
  EXPECT_TRUE(WaitUntil([&] {
    return Shown(window, plain::kTitle) == "Mixed Content Test - Glintra 3 Documentation";
  })) << "the title follows the page";
  app_testing::SaveScreenshot(window, "command_line_switches");
  // Checked before the close, so that finding the text afterwards ties it to the closing and not
  // to the window's start or the page loads.
  EXPECT_FALSE(trace.Contains("!!thiswindow.kill!!"));
  runtime::screen::CloseRequested(window);
  // The trace is searched only once the thread has ended; searching earlier could miss text
  // written late in the close.
  ASSERT_TRUE(thread.Join());
  EXPECT_TRUE(trace.Contains("!!thiswindow.kill!!")) << "written with the debug switch off";
}

}  // namespace

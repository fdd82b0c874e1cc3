// A window on the demonstration window template with a real browser, started from the frame's
// button in the test's process, over the program's process objects and CEFGLOBAL, against the
// demo site.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/handshake_window.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"
#include "tests/support/template_window.h"

namespace {

using app_testing::StepLog;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;

constexpr orvalt::FrameButton kButtons[] = {
    {orvalt::kFrameWebBrowser, "TemplateWindow", &app_testing::TemplateWindowProcedure},
};
// The "title " prefix is part of the logged step, and it is the prefix that Steps() filters out.
// Waiting for this step means waiting until the page has reported its title, not just until the
// window is open.
constexpr char kHomeTitle[] = "title Glintra Demo Site";

class DemoWindowTest : public app_testing::ProgramWindowsTest {
 protected:
  // Runs the frame until `use` is done with it and it has been closed.
  template <typename Use>
  void RunFrame(Use use) {
    // A failed ASSERT inside the `use` lambda returns from that lambda only, so the close request
    // and the join below still run and the frame's thread is not left behind.
    ProcedureThread frame([] { orvalt::Main(kButtons); });
    HWND window = frame.WaitForWindow();
    ASSERT_NE(window, nullptr);
    use(window);
    runtime::screen::CloseRequested(window);
    ASSERT_TRUE(frame.Join()) << "the frame waits for every window it started";
  }

  // Presses the button and waits for a new window's thread to report `step`; answers the
  // thread, or 0.
  int Open(HWND frame, const std::string& step) {
    // The count is taken before the press, so steps logged by earlier windows do not satisfy the
    // wait. If one window has already reported the step, `before` is 1 and the wait ends only at
    // the second report, whose thread is the last in the list.
    const std::size_t before = log_.ThreadsThat(step).size();
    runtime::screen::Pressed(frame, orvalt::kFrameWebBrowser);
    if (!WaitUntil([&] { return log_.ThreadsThat(step).size() > before; })) return 0;
    return log_.ThreadsThat(step).back();
  }

  // Polls the log until this thread has reported "ended", and answers false if the wait runs out
  // first. Tests call it before they compare steps or read the INI file, so that both are final.
  bool Ended(int thread) {
    return WaitUntil([&] {
      std::vector<int> ended = log_.ThreadsThat("ended");
      return std::find(ended.begin(), ended.end(), thread) != ended.end();
    });
  }

  // The thread's steps without its page titles and keys.
  std::vector<std::string> Steps(int thread) {
    std::vector<std::string> steps = log_.Of(thread);
    // Titles and keys depend on the page and on the input. Without them the remaining steps can be
    // compared with a fixed list.
    std::erase_if(steps, [](const std::string& s) {
      return s.starts_with("title ") || s.starts_with("key ");
    });
    return steps;
  }

  std::string Section() {
    std::string ini = Read("Orvalt.INI");
    std::size_t start = ini.find("[TemplateWindow]");
    if (start == std::string::npos) return {};
    // The search starts one past the section's own bracket and stops at the next line that opens
    // with one. The last section in the file has no such line and runs to the end.
    std::size_t end = ini.find("\n[", start + 1);
    return ini.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }

  StepLog log_;
};

// Compared as a whole and in order, so a window that closes without first holding the close, or
// that reports a step twice, fails the test.
const std::vector<std::string> kClosedThroughHandshake = {"set up", "close held", "closed",
                                                          "killed", "ended"};

TEST_F(DemoWindowTest, OpensFromItsButtonOnItsOwnThreadShowsItsPageAndClosesWithTheFrame) {
  // Declared outside the lambda because the checks on the thread run after RunFrame has closed the
  // frame. The test never closes the window itself, so its closing steps come from the frame's own
  // close.
  int thread = 0;
  RunFrame([&](HWND frame) {
    thread = Open(frame, kHomeTitle);
    ASSERT_NE(thread, 0) << testing::PrintToString(log_.Lines());
  });
  EXPECT_NE(thread, 1) << "the frame's thread";
  ASSERT_TRUE(Ended(thread));
  EXPECT_EQ(Steps(thread), kClosedThroughHandshake);
  EXPECT_NE(Section().find("Width="), std::string::npos) << Read("Orvalt.INI");
}

TEST_F(DemoWindowTest, EscInThePageClosesTheWindowThroughTheHandshake) {
  RunFrame([&](HWND frame) {
    const int thread = Open(frame, kHomeTitle);
    ASSERT_NE(thread, 0) << testing::PrintToString(log_.Lines());
    HWND window = runtime::ActiveWindowOfThread(thread);
    ASSERT_NE(window, nullptr);
    bool focused = false;
    // Finding the view, focusing it and sending the key happen in one call on the GUI thread. With
    // no view the lambda returns early and `focused` stays false, which the assertion after the
    // call reports.
    gui::CallOnGuiThread([&] {
      GtkWidget* top = gtk_widget_get_toplevel(gui::WindowWidget(window));
      GtkWidget* view = GTK_WIDGET(app_testing::FindWebView(top));
      if (view == nullptr) return;
      gtk_widget_grab_focus(view);
      focused = gtk_widget_is_focus(view) != 0;
      // The key is sent to the top-level window, so the page view has to hold the focus first for
      // the key to end up there.
      testing_support::SendKey(top, GDK_KEY_Escape);
    });
    ASSERT_TRUE(focused) << "the page did not take the keyboard";
    ASSERT_TRUE(Ended(thread)) << testing::PrintToString(log_.Lines());
    std::vector<std::string> all = log_.Of(thread);
    EXPECT_NE(std::find(all.begin(), all.end(), "key 27"), all.end()) << "Esc reached the page";
    EXPECT_EQ(Steps(thread), kClosedThroughHandshake) << testing::PrintToString(all);
  });
}

// The browser engine cannot start: the window opens and closes at once, at the place its INI
// section gives and saving it again; once the cause is gone the next window has its page.
TEST_F(DemoWindowTest, AWindowWhoseBrowserCannotStartClosesAtOnceAndTheNextOneWorks) {
  // Written before the frame starts, so the section is there when the first window looks for its
  // place. `saved` keeps its exact text for the comparison after that window has closed.
  Write("Orvalt.INI",
        "[TemplateWindow]\nXPos=70\nYPos=80\nWidth=640\nHeight=480\nMaximize=No\nMinimize=No\n");
  const std::string saved = Section();
  RunFrame([&](HWND frame) {
    app_testing::EngineFails() = true;
    const int failed = Open(frame, "set up failed");
    ASSERT_NE(failed, 0) << testing::PrintToString(log_.Lines());
    ASSERT_TRUE(Ended(failed));
    // There is no "close held" or "closed" here: a window whose set-up failed goes straight to
    // "killed" without the handshake.
    EXPECT_EQ(log_.Of(failed), (std::vector<std::string>{"set up failed", "killed", "ended"}));
    EXPECT_EQ(Section(), saved) << "the place was fetched and written back";
    app_testing::EngineFails() = false;
    // Uses the same frame as the failed attempt, so it also shows that the failure left the frame
    // able to start windows.
    const int next = Open(frame, kHomeTitle);
    ASSERT_NE(next, 0) << testing::PrintToString(log_.Lines());
    RECT now{};
    ASSERT_TRUE(GetWindowRect(runtime::ActiveWindowOfThread(next), &now));
    EXPECT_EQ(now.left, 70);
    EXPECT_EQ(now.top, 80);
    // GetWindowRect gives edges, not sizes. A window at 70, 80 of 640 by 480 has its right edge at
    // 710 and its bottom at 560, and the differences give the INI values back.
    EXPECT_EQ(now.right - now.left, 640);
    EXPECT_EQ(now.bottom - now.top, 480);
  });
}

TEST_F(DemoWindowTest, AWindowMovedAndResizedOpensThereNextTime) {
  // Left, top, right and bottom. The INI file stores a size instead, so the entries expected below
  // are Width=700 (790 - 90) and Height=500 (560 - 60).
  const RECT placed{90, 60, 790, 560};
  RunFrame([&](HWND frame) {
    const int first = Open(frame, kHomeTitle);
    ASSERT_NE(first, 0) << testing::PrintToString(log_.Lines());
    HWND window = runtime::ActiveWindowOfThread(first);
    runtime::screen::Placed(window, placed, false, false);
    // The new place must have reached the window before it is asked to close, or the old place
    // could be the one saved.
    ASSERT_TRUE(WaitUntil([&] {
      RECT now{};
      return GetWindowRect(window, &now) && now.left == placed.left && now.right == placed.right;
    }));
    // Closes only this window while the frame keeps running, so the saved place is read back by a
    // second window of the same frame.
    runtime::PostEvent(window, runtime::kEventCloseWindow);
    ASSERT_TRUE(Ended(first));
    for (const char* entry : {"XPos=90", "YPos=60", "Width=700", "Height=500"}) {
      EXPECT_NE(Section().find(entry), std::string::npos) << Read("Orvalt.INI");
    }
    // Waits for "set up" rather than the page title, because only the window's place matters here
    // and it does not depend on the page.
    const int second = Open(frame, "set up");
    ASSERT_NE(second, 0);
    RECT now{};
    ASSERT_TRUE(GetWindowRect(runtime::ActiveWindowOfThread(second), &now));
    EXPECT_EQ(now.left, placed.left);
    EXPECT_EQ(now.top, placed.top);
    EXPECT_EQ(now.right, placed.right);
    EXPECT_EQ(now.bottom, placed.bottom);
  });
}

}  // namespace

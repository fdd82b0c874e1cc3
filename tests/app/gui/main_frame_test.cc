// The main frame in the test's process, with test windows plugged into its buttons.
#include "app/main_frame.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/process_globals.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/gui_wait.h"
#include "tests/support/handshake_window.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/temp_folder.h"

namespace {

using app_testing::StepLog;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;

// The first three entries start windows that log their steps; the last names a window but has no
// procedure. Download is not listed at all, and the first test expects both kinds of button to be
// disabled.
constexpr orvalt::FrameButton kTestButtons[] = {
    {orvalt::kFrameWebBrowser, "TestWindow", &app_testing::HandshakeWindowProcedure},
    {orvalt::kFrameZooming, "TestWindow", &app_testing::LateHandshakeWindowProcedure},
    {orvalt::kFrameCommandLine, "TestWindow", &app_testing::TwoHandshakeWindowsProcedure},
    {orvalt::kFrameBrowseProducts, "BrowseProducts", nullptr},
};

// The steps of one window from opening to end. A thread that opens two windows in turn is expected
// to log this list twice.
const std::vector<std::string> kOneWindow = {"opened with managers", "close held", "closed",
                                             "killed"};

// The frame procedure on a thread of its own, over the program's process objects, with the
// INI file in the test's folder.
class MainFrameTest : public TempFolderTest {
 protected:
  // The INI manager is started before any frame runs, and after the base class, whose folder holds
  // the file.
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(orvalt::INIMgr().Init(Path("Orvalt.INI")));
  }
  // Stops the manager before the base class takes down the folder its file lies in.
  void TearDown() override {
    orvalt::INIMgr().Kill();
    TempFolderTest::TearDown();
  }

  // Runs the frame until `use` is done with it and it has been closed.
  template <typename Use>
  void RunFrame(Use use) {
    ProcedureThread frame([] { orvalt::Main(kTestButtons); });
    HWND window = frame.WaitForWindow();
    ASSERT_NE(window, nullptr);
    int frame_thread = 0;
    // Call runs the lambda on the frame's own thread, so this is the frame's number and not the
    // test's. Tests compare it with the numbers of the window threads.
    frame.Call([&] { frame_thread = runtime::ThreadNumber(); });
    use(window, frame_thread);
    runtime::screen::CloseRequested(window);
    ASSERT_TRUE(frame.Join()) << "the frame waits for every window it started";
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the process objects
  // exist for both.
  orvalt::ProcessGlobals globals_;
  StepLog log_;
};

// The frame's button with this caption, on the GUI thread.
GtkWidget* FindButton(GtkWidget* widget, const std::string& caption) {
  // A button is itself a GTK container. One with no label or another caption is not the end of the
  // search: it falls through, and its children are searched like those of any other container.
  if (GTK_IS_BUTTON(widget)) {
    const char* label = gtk_button_get_label(GTK_BUTTON(widget));
    if (label != nullptr && caption == label) return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  // GTK hands over a newly allocated list whose widgets still belong to the container, so only the
  // list is freed. The loop moves `child` and leaves `children` at the head for that. The first
  // match, depth first, ends the search.
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = FindButton(GTK_WIDGET(child->data), caption);
  }
  g_list_free(children);
  return found;
}

// The defaults describe a button that was not found. `found` tells a button that exists but is
// hidden from one that is not in the frame at all.
struct Shown {
  bool found = false, visible = false, sensitive = false;
};

Shown ButtonShown(HWND frame, const std::string& caption) {
  Shown shown;
  // The state is copied into plain flags on the GUI thread, so the test can check it on its own
  // thread without touching a widget.
  gui::CallOnGuiThread([&] {
    GtkWidget* top = gui::WindowWidget(frame);
    GtkWidget* button = top != nullptr ? FindButton(top, caption) : nullptr;
    if (button == nullptr) return;
    // The two calls differ in reach: visibility also takes the parents' visible flags into
    // account, while sensitivity is the button's own flag.
    shown = {true, gtk_widget_is_visible(button) != 0, gtk_widget_get_sensitive(button) != 0};
  });
  return shown;
}

TEST_F(MainFrameTest, ButtonsWithoutAProcedureAreDisabledAndTheHiddenOnesNeverShow) {
  RunFrame([](HWND frame, int) {
    runtime::screen::TabChanging(frame, orvalt::kFrameSheet, orvalt::kFrameBrowseTab);
    ASSERT_TRUE(WaitUntil([&] { return ButtonShown(frame, "Browse Products").visible; }));
    EXPECT_FALSE(ButtonShown(frame, "Browse Products").sensitive) << "its window is not there";
    // Captions are compared whole, so the leading and doubled spaces are part of the match.
    EXPECT_TRUE(ButtonShown(frame, " Web  Browser").sensitive);
    EXPECT_FALSE(ButtonShown(frame, "Download").sensitive);
    Shown tabs = ButtonShown(frame, "  Browse  Tabs");
    // Checked before visibility, because a misspelt caption would also read as not visible.
    EXPECT_TRUE(tabs.found);
    EXPECT_FALSE(tabs.visible);
    runtime::screen::TabChanging(frame, orvalt::kFrameSheet, orvalt::kFrameOtherTab);
    ASSERT_TRUE(WaitUntil([&] { return ButtonShown(frame, "Zooming").visible; }));
    EXPECT_FALSE(ButtonShown(frame, " Web   Frames").visible);
    // Pressing a disabled button as the screen reports it starts nothing either.
    runtime::screen::Pressed(frame, orvalt::kFrameBrowseProducts);
  });
  // Read after the frame has been joined. It waits for the windows it started, so an empty log
  // means that no press started one.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(MainFrameTest, EachPressStartsAWindowOnANewThreadAndClosingTheFrameClosesThemAll) {
  int frame_thread = 0;
  RunFrame([&](HWND frame, int thread) {
    frame_thread = thread;
    runtime::screen::Pressed(frame, orvalt::kFrameWebBrowser);
    runtime::screen::Pressed(frame, orvalt::kFrameWebBrowser);
    // Both windows must be open before RunFrame closes the frame; otherwise this would test
    // windows that open late, which is the next test's case.
    ASSERT_TRUE(WaitUntil([&] { return log_.ThreadsThat("opened with managers").size() == 2; }));
  });
  std::vector<int> threads = log_.ThreadsThat("opened with managers");
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], threads[1]);
  for (int thread : threads) {
    EXPECT_NE(thread, frame_thread);
    // Exactly one run of the steps on each thread shows that neither window was closed twice or
    // left open.
    EXPECT_EQ(log_.Of(thread), kOneWindow) << "thread " << thread;
  }
  std::string ini = Read("Orvalt.INI");
  EXPECT_NE(ini.find("[Main]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[TestWindow]"), std::string::npos) << ini;
}

// A thread whose window opens only after the close began, and one that opens a second window
// when its first has closed: each window that becomes active gets the close event.
TEST_F(MainFrameTest, AWindowOpenedLateOrAfterAnotherIsClosedToo) {
  // Nothing is waited for after the presses. The close request follows at once, so the windows may
  // still be on their way when the close begins.
  RunFrame([](HWND frame, int) {
    runtime::screen::Pressed(frame, orvalt::kFrameZooming);
    runtime::screen::Pressed(frame, orvalt::kFrameCommandLine);
  });
  // A set, because a thread that opens two windows reports the same step twice and must count
  // once.
  std::set<int> threads;
  for (const std::string& step : {"opened with managers", "killed"}) {
    for (int thread : log_.ThreadsThat(step)) threads.insert(thread);
  }
  ASSERT_EQ(threads.size(), 2u) << testing::PrintToString(log_.Lines());
  std::vector<std::vector<std::string>> steps;
  for (int thread : threads) steps.push_back(log_.Of(thread));
  std::vector<std::string> two = kOneWindow;
  two.insert(two.end(), kOneWindow.begin(), kOneWindow.end());
  // The set is ordered by thread number, and which of the two threads gets the lower number is not
  // fixed, so either order is accepted.
  EXPECT_TRUE((steps == std::vector{kOneWindow, two}) || (steps == std::vector{two, kOneWindow}))
      << testing::PrintToString(log_.Lines());
}

TEST_F(MainFrameTest, ThePositionAndSizeComeBackFromTheMainSection) {
  // Edges again: the width is 1060 - 60 = 1000 and the height 470 - 70 = 400, as the INI entries
  // below expect.
  const RECT placed{60, 70, 1060, 470};
  RunFrame([&](HWND frame, int) {
    runtime::screen::Placed(frame, placed, false, false);
    // The frame must have taken the new place before RunFrame closes it, as the file is checked
    // for that place afterwards.
    ASSERT_TRUE(WaitUntil([&] {
      RECT now{};
      return GetWindowRect(frame, &now) && now.left == placed.left && now.right == placed.right;
    }));
  });
  std::string ini = Read("Orvalt.INI");
  for (const char* entry : {"XPos=60", "YPos=70", "Width=1000", "Height=400"}) {
    EXPECT_NE(ini.find(entry), std::string::npos) << ini;
  }
  // A second frame in the same test gets its place from the section the first one left. The place
  // is read without polling, so the frame has to open there rather than move there later.
  RunFrame([&](HWND frame, int) {
    RECT now{};
    ASSERT_TRUE(GetWindowRect(frame, &now));
    EXPECT_EQ(now.left, placed.left);
    EXPECT_EQ(now.top, placed.top);
    EXPECT_EQ(now.right, placed.right);
    EXPECT_EQ(now.bottom, placed.bottom);
  });
}

}  // namespace

/*
 * Checks that a window manager still knows its window's last placement after the window has
 * closed. The procedure thread owns the manager, while the test thread moves and closes the window
 * as a user would and then compares what Kill saw with the rectangle it had sent.
 */
#include "platform/appkit/window_manager.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/runtime/screen_input.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/procedure_thread.h"

namespace {

using testing_support::ProcedureThread;

class PlacedWindow : public appkit::WindowManager {
 public:
  int Init() override {
    WindowManager::Init();
    Open(window_);
    return appkit::kLevelBenign;
  }
  int Kill() override {
    // Asked before the base class's Kill, and the result is kept in members so that the procedure
    // can copy it out.
    killed_with = Placement(at_kill);
    return WindowManager::Kill();
  }

  runtime::Window window_{runtime::WindowDefinition{
      .caption = "Placed", .at = {10, 10, 200, 100}, .centered = false, .resizable = true}};
  appkit::WindowPlacement at_kill;
  std::atomic<bool> killed_with{false};
};

TEST(WindowManager, KeepsWhereTheWindowStoodWhenTheLoopHasClosedIt) {
  // A window manager belongs to the thread that makes it: the procedure's.
  PlacedWindow* manager = nullptr;
  // Starts as true, so the later check fails if the procedure never got to ask.
  bool placed_before_open = true;
  appkit::WindowPlacement at_kill;
  bool killed_with = false;
  ProcedureThread procedure([&] {
    PlacedWindow own;
    manager = &own;
    appkit::WindowPlacement before_open;
    placed_before_open = own.Placement(before_open);
    own.Run();
    // Copied into the test's variables because the manager dies with the procedure.
    at_kill = own.at_kill;
    killed_with = own.killed_with;
    manager = nullptr;
  });
  HWND window = procedure.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(placed_before_open) << "never open";
  // The edges give a width of 330 - 30 = 300 and a height of 240 - 40 = 200, both different from
  // the designed window.
  runtime::screen::Placed(window, RECT{30, 40, 330, 240}, false, false);
  procedure.Settle();
  procedure.Call([&] {
    appkit::WindowPlacement live;
    ASSERT_TRUE(manager->Placement(live));
    EXPECT_EQ(live.x, 30);
    EXPECT_EQ(live.width, 300);
  });
  runtime::screen::CloseRequested(window);
  // Joining first makes the values written by the procedure's thread readable here.
  ASSERT_TRUE(procedure.Join());
  // Without the record, Kill would find the window gone and nothing to save.
  ASSERT_TRUE(killed_with);
  EXPECT_EQ(at_kill.x, 30);
  EXPECT_EQ(at_kill.y, 40);
  EXPECT_EQ(at_kill.width, 300);
  EXPECT_EQ(at_kill.height, 200);
}

}  // namespace

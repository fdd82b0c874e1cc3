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
    killed_with = Placement(at_kill);
    return WindowManager::Kill();
  }

  runtime::Window window_{runtime::WindowDefinition{
      .caption = "Placed", .at = {10, 10, 200, 100}, .centered = false, .resizable = true}};
  appkit::WindowPlacement at_kill;
  std::atomic<bool> killed_with{false};
};

TEST(WindowManager, KeepsWhereTheWindowStoodWhenTheLoopHasClosedIt) {
  PlacedWindow manager;
  appkit::WindowPlacement before_open;
  EXPECT_FALSE(manager.Placement(before_open)) << "never open";
  ProcedureThread procedure([&] { manager.Run(); });
  HWND window = procedure.WaitForWindow();
  ASSERT_NE(window, nullptr);
  runtime::screen::Placed(window, RECT{30, 40, 330, 240}, false, false);
  procedure.Settle();
  procedure.Call([&] {
    appkit::WindowPlacement live;
    ASSERT_TRUE(manager.Placement(live));
    EXPECT_EQ(live.x, 30);
    EXPECT_EQ(live.width, 300);
  });
  runtime::screen::CloseRequested(window);
  ASSERT_TRUE(procedure.Join());
  // Without the record, Kill would find the window gone and nothing to save.
  ASSERT_TRUE(manager.killed_with);
  EXPECT_EQ(manager.at_kill.x, 30);
  EXPECT_EQ(manager.at_kill.y, 40);
  EXPECT_EQ(manager.at_kill.width, 300);
  EXPECT_EQ(manager.at_kill.height, 200);
}

}  // namespace

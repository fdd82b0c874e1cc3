/*
 * Checks where WindowResizeClass puts controls when the user changes the window's size. Each row
 * opens the same window under different settings, sends it a new size from the test thread, waits
 * for the resize-done event and compares places in pixels. Controls 2, 3 and 4 have rules of their
 * own, while controls 1 and 6 show what the general strategy or the parent defaults do.
 */
#include "platform/appkit/window_resize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/appkit/window_manager.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/procedure_thread.h"

namespace {

using testing_support::ProcedureThread;

// Units chosen so that pixels come out whole: 4 units across are 7 pixels, 8 down are 15.
runtime::WindowDefinition Definition() {
  using namespace runtime;
  return {.caption = "Resized",
          .at = {0, 0, 200, 96},
          .resizable = true,
          .controls = {
              Entry("?ENTRY").At(20, 16, 80, 16),             // 1
              Region("?REGION").At(20, 40, 160, 32),          // 2
              Button("?CLOSE", "Close").At(160, 80, 32, 16),  // 3
              Sheet("?SHEET", {Tab("?TAB", "Tab",                  // 4, 5
                                   {Button("?ON", "On").At(20, 16, 32, 16)})})  // 6
                  .At(0, 0, 200, 96),
          }};
}

// The strategy, whether controls follow their parent, and whether the designed size is the
// smallest allowed.
struct Settings {
  int strategy;
  bool parents;
  bool minimum;
};

class ResizedWindow : public appkit::WindowManager {
 public:
  explicit ResizedWindow(Settings settings) : settings_(settings), window_(Definition()) {}
  int Init() override {
    WindowManager::Init();
    Open(window_);
    // The window is opened before the resizer is set up on it, and the rules for single controls
    // are given before the first Resize applies them.
    resizer_.Init(settings_.strategy, settings_.minimum, false);
    if (settings_.parents) resizer_.SetParentDefaults();
    resizer_.SetStrategy(2, appkit::kFixTopLeft, appkit::kGrowSize);
    resizer_.SetStrategy(3, appkit::kFixBottomRight, appkit::kLockSize);
    resizer_.SetStrategy(4, appkit::kFixTopRight, appkit::kLockSize);
    AddItem(resizer_);
    resizer_.Resize();
    return appkit::kLevelBenign;
  }
  int TakeEvent() override {
    // Counted on the procedure's thread and read by the test's, hence the atomic.
    if (window_.Event() == runtime::kEventResizeDone) ++resized;
    return WindowManager::TakeEvent();
  }
  // x, y, width, height in pixels.
  std::vector<int> Place(int control) {
    // Properties normally come in dialog units, so pixels are switched on for the reading and off
    // again afterwards. For control 0, the window itself, only width and height are returned.
    window_.SetProperty(0, runtime::kPropPixels, 1);
    std::vector<int> place;
    for (int p : {runtime::kPropXPos, runtime::kPropYPos, runtime::kPropWidth, runtime::kPropHeight}) {
      place.push_back(static_cast<int>(window_.Property(control, p).AsInteger()));
    }
    window_.SetProperty(0, runtime::kPropPixels, 0);
    return control == 0 ? std::vector<int>{place[2], place[3]} : place;
  }

  std::atomic<int> resized{0};

 private:
  Settings settings_;
  runtime::Window window_;
  appkit::WindowResizeClass resizer_;
};

TEST(WindowResize, ControlsFollowTheirRulesOrTheStrategyWhenTheUserSizesTheWindow) {
  using Place = std::vector<int>;
  // The designed window is 200 by 96 units, or 350 by 180 pixels. At 700 by 360, scaling doubles
  // the entry from {35, 30, 140, 30} to {70, 60, 280, 60}. Spreading keeps its size and doubles
  // its centre from 105, 45 to 210, 90, which puts its corner at 140, 75. The region grows by the
  // added 350 and 180, and the button moves by them.
  struct Row {
    const char* what;
    Settings settings;
    int width, height;
    // In the spread row the sheet moves right by 350, and its control goes with it from 35 to 385.
    // Without a minimum, the region's height would be 60 - 90, so it stops at 0, and the entry's
    // 17.5 rounds to 18.
    Place window, entry, region, button, on_tab;
  } rows[] = {
      {"scaled, twice the size", {appkit::kResizeScale, false, true}, 700, 360, {700, 360},
       {70, 60, 280, 60}, {35, 75, 630, 240}, {630, 330, 56, 30}, {70, 60, 112, 60}},
      {"spread, controls inside the sheet follow it", {appkit::kResizeSpread, true, true}, 700,
       360, {700, 360}, {140, 75, 140, 30}, {35, 75, 630, 240}, {630, 330, 56, 30},
       {385, 30, 56, 30}},
      {"smaller than designed, with the designed size as the minimum",
       {appkit::kResizeScale, false, true}, 175, 90, {350, 180}, {35, 30, 140, 30},
       {35, 75, 280, 60}, {280, 150, 56, 30}, {35, 30, 56, 30}},
      {"smaller than designed, no minimum", {appkit::kResizeScale, false, false}, 175, 90,
       {175, 90}, {18, 15, 70, 15}, {35, 75, 105, 0}, {105, 60, 56, 30}, {18, 15, 28, 15}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ResizedWindow* window = nullptr;
    ProcedureThread thread([&] {
      ResizedWindow own(row.settings);
      window = &own;
      own.Run();
      window = nullptr;
    });
    HWND handle = thread.WaitForWindow();
    ASSERT_NE(handle, nullptr);
    thread.Settle();
    // Opening may already have produced such events, so the count is compared with its value
    // before the change.
    int done = window->resized;
    RECT at{};
    GetWindowRect(handle, &at);
    runtime::screen::Placed(handle, {at.left, at.top, at.left + row.width, at.top + row.height},
                            false, false);
    thread.Settle();
    EXPECT_EQ(window->resized, done + 1) << "the resize-done event follows";
    // The properties are read on the thread that owns the window.
    thread.Call([&] {
      EXPECT_EQ(window->Place(0), row.window);
      EXPECT_EQ(window->Place(1), row.entry);
      EXPECT_EQ(window->Place(2), row.region);
      EXPECT_EQ(window->Place(3), row.button);
      EXPECT_EQ(window->Place(6), row.on_tab);
    });
  }
}

}  // namespace

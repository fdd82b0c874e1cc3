/*
 * Checks how a window definition becomes a live window: design units are scaled to pixels,
 * controls get their numbers, and geometry, tab visibility and properties are read back. The
 * window tests share the definition built by Frame, and RunningWindow opens a fresh window from it
 * for each. Code passed to Call works on the Window itself, while the test body looks from outside
 * through GetWindowRect. Negative numbers are controls in the toolbar, positive ones those in the
 * client area, and 0 is the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/dialog_units.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::RunningWindow;

// The rows fit 7/4 pixels per unit across and 15/8 down, with halves rounded away from zero: 2
// units across are 3.5, so 4 pixels, and -4 down are -7.5, so -8.
TEST(DialogUnits, ScaleBothWaysToTheNearestPixel) {
  struct Row {
    int units, across, down;
  } rows[] = {{0, 0, 0},   {1, 2, 2},    {2, 4, 4},       {4, 7, 8},
              {8, 14, 15}, {45, 79, 84}, {505, 884, 947}, {-4, -7, -8}};
  for (const Row& row : rows) {
    EXPECT_EQ(PixelsAcross(row.units), row.across) << row.units;
    EXPECT_EQ(PixelsDown(row.units), row.down) << row.units;
  }
  // A pixel is smaller than a unit both ways, so the trip through pixels loses nothing: 3 units
  // across are 5.25, kept as 5, and 5 * 4/7 = 2.86 goes back to 3.
  for (int units : {3, 10, 36, 53, 300}) {
    EXPECT_EQ(UnitsAcross(PixelsAcross(units)), units) << "across, " << units;
    EXPECT_EQ(UnitsDown(PixelsDown(units)), units) << "down, " << units;
  }
}

// A frame's toolbar with a sheet of tabs, and a client area below it.
WindowDefinition Frame() {
  return {
      .caption = "Frame",
      .at = {20, 10, 300, 120},
      .centered = false,
      .controls = {
          Toolbar("?TOOLBAR1",
                  {Sheet("?SHEET1",
                         {Tab("?FILETAB", "File", {Button("?EXIT", "Exit").At(5, 14, 45, 36)}),
                          Tab("?EDITTAB", "Edit", {Button("?EDIT", "Edit").At(53, 14, 45, 36)})})
                       .At(0, 0, 300, 53)})
              .At(0, 0, 300, 53),
          Prompt("?PROMPT1", " Two  blanks & more").At(4, 4, 60, 10),
          Region("?REGION").At(4, 20, 200, 90),
      }};
}

// Numbers run depth first, a parent before what it holds, so ?EXIT (-4) comes between its own tab
// (-3) and the next tab (-5). The figure after the slash is the parent, 0 for the window.
TEST(WindowDefinition, ControlsAreNumberedInTableOrderWithTheToolbarBelowZero) {
  WindowDefinition frame = Frame();
  std::vector<std::string> seen;
  for (const NumberedControl& c : NumberControls(frame)) {
    seen.push_back(c.definition->name + " " + std::to_string(c.number) + "/" +
                   std::to_string(c.parent));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"?TOOLBAR1 -1/0", "?SHEET1 -2/-1", "?FILETAB -3/-2",
                                            "?EXIT -4/-3", "?EDITTAB -5/-2", "?EDIT -6/-5",
                                            "?PROMPT1 1/0", "?REGION 2/0"}));
}

TEST(WindowDefinition, ControlsStandAtTheirDesignedPlacesInPixelsAndUnits) {
  RunningWindow window(&Frame);
  RECT top{}, region{}, exit{};
  ASSERT_TRUE(GetWindowRect(window.handle(), &top));
  EXPECT_EQ(top.left, PixelsAcross(20));
  EXPECT_EQ(top.top, PixelsDown(10));
  EXPECT_EQ(top.right - top.left, PixelsAcross(300));
  EXPECT_EQ(top.bottom - top.top, PixelsDown(120) + PixelsDown(53))
      << "the toolbar comes on top of the client area";
  // Both rectangles are taken before the height is changed below, so the checks after the call
  // still see the designed 90 units.
  window.Call([&](Window& w) {
    GetWindowRect(w.ControlHandle(2), &region);
    GetWindowRect(w.ControlHandle(-4), &exit);
    EXPECT_EQ(w.Property(2, kPropHeight).AsInteger(), 90);
    EXPECT_EQ(w.Property(2, kPropYPos).AsInteger(), 20);
    EXPECT_EQ(w.Property(1, kPropText).AsText(), " Two  blanks & more") << "captions stay as given";
    // Set on the window, kPropPixels changes the unit its controls' geometry is read and written
    // in: 90 units now read as 168.75, rounded to 169. In units, 100 pixels would read as 53.
    w.SetProperty(0, kPropPixels, 1);
    EXPECT_EQ(w.Property(2, kPropHeight).AsInteger(), PixelsDown(90));
    w.SetProperty(2, kPropHeight, 100);  // pixels now
    EXPECT_EQ(w.Property(2, kPropHeight).AsInteger(), 100);
    w.SetProperty(0, kPropPixels, 0);
    EXPECT_EQ(w.Property(-4, kPropXPos).AsInteger(), 5)
        << "toolbar controls count from the toolbar";
  });
  EXPECT_EQ(region.left - top.left, PixelsAcross(4));
  // The region's 20 units count from the client area, which starts below the toolbar: 99 + 38
  // pixels from the window's top.
  EXPECT_EQ(region.top - top.top, PixelsDown(53) + PixelsDown(20));
  EXPECT_EQ(region.bottom - region.top, PixelsDown(90));
  EXPECT_EQ(exit.left - top.left, PixelsAcross(5));
  EXPECT_EQ(exit.top - top.top, PixelsDown(14));
}

TEST(WindowDefinition, ControlsOnATabAreShownOnlyWhileItIsCurrent) {
  RunningWindow window(&Frame);
  window.Call([](Window& w) {
    // A sheet's choice is the control number of its current tab, not the tab's position.
    EXPECT_EQ(w.Choice(-2), -3) << "a sheet starts on its first tab";
    EXPECT_TRUE(IsWindowVisible(w.ControlHandle(-4)));
    EXPECT_FALSE(IsWindowVisible(w.ControlHandle(-6)));
    EXPECT_EQ(w.Property(-5, kPropVisible).AsInteger(), 0);
    w.Select(-5);
    EXPECT_EQ(w.Choice(-2), -5);
    EXPECT_FALSE(IsWindowVisible(w.ControlHandle(-4)));
    EXPECT_TRUE(IsWindowVisible(w.ControlHandle(-6)));
    w.Hide(-1);
    EXPECT_FALSE(IsWindowVisible(w.ControlHandle(-6))) << "hiding a control hides what it holds";
    EXPECT_EQ(w.Property(-1, kPropHide).AsInteger(), 1);
    w.Unhide(-1);
    EXPECT_TRUE(IsWindowVisible(w.ControlHandle(-6)));
  });
}

TEST(WindowDefinition, UnknownPropertiesAreKeptAndChangeNothing) {
  RunningWindow window(&Frame);
  window.Call([](Window& w) {
    w.SetProperty(0, 0x7900, 0);
    EXPECT_EQ(w.Property(0, 0x7900).AsInteger(), 0);
    w.SetProperty(2, 0x7901, "kept");
    EXPECT_EQ(w.Property(2, 0x7901).AsText(), "kept");
    EXPECT_EQ(w.Property(0, kPropText).AsText(), "Frame");
    EXPECT_EQ(w.Property(0, kPropHandle).AsInteger(), reinterpret_cast<std::intptr_t>(w.Handle()));
    EXPECT_EQ(w.ControlNumber("?REGION"), 2);
    EXPECT_EQ(w.ControlNumber("?EDIT"), -6);
    // A name that is not found gives 0, which is also the window's own number, so a caller has to
    // check for 0 before using the result as a control.
    EXPECT_EQ(w.ControlNumber("?NONE"), 0);
  });
}

}  // namespace

/*
 * Checks lists and tab sheets from both sides: what the window sends to the display, and what
 * happens when the display reports the user's choice. RecordingDisplay keeps the views and changes
 * it is sent, and the screen functions play the user. A list choice reported by the screen becomes
 * an event for the program, while one made by the program goes to the display without an event. A
 * tab change is first put to the handler, which can refuse it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/runtime/queue.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/recording_display.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::Describe;
using testing_support::RecordingDisplay;
using testing_support::RunningWindow;
using What = ControlChange::What;

struct Theme {
  std::string name;
  std::string value;
  // Describes the fields by member pointer, in the order they are declared. The local static is
  // built once, on the first call, so callers share one description.
  static const RecordType& Type() {
    static const RecordType type{Member<&Theme::name>("ThemeName"),
                                 Member<&Theme::value>("ThemeValue")};
    return type;
  }
};

Queue<Theme> Themes() {
  Queue<Theme> themes;
  for (const char* name : {"Chrome", "Clouds", "Dawn"}) {
    themes.Buffer = {name, std::string(name) + "-value"};
    themes.Add();
  }
  // At 300 characters this name is longer than a cell may be, which the list test uses to see the
  // cut at 255.
  themes.Buffer = {std::string(300, 'x'), "long"};
  themes.Add();
  return themes;
}

WindowDefinition Lists(Queue<Theme>& themes) {
  return {.caption = "Lists",
          .at = {0, 0, 300, 200},
          .controls = {
              List("?THEMELIST", themes, {{"Theme", 300, 1}}).At(4, 4, 150, 80),  // 1
              Sheet("?SHEET1",
                    {Tab("?TAB1", "Design", {Button("?B1", "One").At(4, 100, 40, 14)}),  // 2, 3, 4
                     Tab("?TAB2", "Code", {Button("?B2", "Two").At(4, 100, 40, 14)})})   // 5, 6
                  .At(160, 4, 130, 150),
          }};
}

TEST(WindowLists, AListShowsTheColumnsOfItsQueueAndTheSelectionGoesBothWays) {
  // Declared before the window, so that it is in place when the window opens and sends its first
  // view.
  RecordingDisplay display;
  Queue<Theme> themes = Themes();
  RunningWindow window([&] { return Lists(themes); });
  // This is a copy of the view as opened; its rows_generation tells which set of rows the reports
  // below refer to.
  ControlView list = display.LastView().controls[0];
  ASSERT_EQ(list.rows.size(), 4u);
  EXPECT_EQ(list.rows[1], std::vector<std::string>{"Clouds"})
      << "one column over a two-field queue";
  EXPECT_EQ(list.rows[3][0].size(), 255u) << "a cell is cut to 255 characters";
  EXPECT_EQ(list.headings, std::vector<std::string>{"Theme"});
  window.Call([](Window& w) {
    EXPECT_EQ(w.Choice(1), 1);
    w.Select(1, 3);
    EXPECT_EQ(w.Property(1, kPropSelected).AsInteger(), 3);
  });
  ASSERT_EQ(display.Changes(What::Choice, 1).size(), 1u);
  EXPECT_EQ(display.Changes(What::Choice, 1)[0].number, 3);
  // The generation matches, so row 2 is taken. The next report carries another generation and is
  // dropped, which is why the choice below is 2 and not 4.
  screen::RowSelected(window.handle(), 1, 2, list.rows_generation);
  screen::RowSelected(window.handle(), 1, 4, list.rows_generation + 1);  // for rows it never had
  screen::RowChosen(window.handle(), 1, 2, list.rows_generation);
  window.Settle();
  EXPECT_EQ(Describe(window.Seen()), "203h@0 2h@1 1h@1 ")
      << "no event for the program's own selection";
  window.Call([&](Window& w) {
    EXPECT_EQ(w.Choice(1), 2);
    themes.Buffer = {"Eclipse", "eclipse"};
    // Add(1) puts the row first and moves the others down, and Display then sends the rows to the
    // screen once more.
    themes.Add(1);
    w.Display();
  });
  ASSERT_EQ(display.Changes(What::Rows, 1).size(), 1u);
  EXPECT_EQ(display.Changes(What::Rows, 1)[0].rows[0][0], "Eclipse");
  EXPECT_EQ(themes.Pointer(), 1) << "showing the rows kept the queue's place";
}

TEST(WindowLists, ATabChangeAsksFirstWithTheOldTabCurrent) {
  Queue<Theme> themes = Themes();
  // Starts at 0, which is no tab, so the check for 3 would fail if the handler had not been asked.
  std::atomic<int> current_while_asked{0};
  std::atomic<bool> refuse{true};
  RunningWindow window([&] { return Lists(themes); },
                       [&](Window& w) {
                         if (w.Event() != kEventTabChanging) return kAnswerGoOn;
                         current_while_asked = w.Choice(2);
                         // Consuming the 15h event stops the change. Otherwise the sheet moves to
                         // tab 5 and 2h follows, so two tries leave two 15h but a single 2h.
                         return refuse ? kAnswerConsumed : kAnswerGoOn;
                       });
  screen::TabChanging(window.handle(), 2, 5);
  window.Settle();
  EXPECT_EQ(current_while_asked, 3);
  window.Call([](Window& w) { EXPECT_EQ(w.Choice(2), 3) << "refused: the sheet stays"; });
  refuse = false;
  screen::TabChanging(window.handle(), 2, 5);
  window.Settle();
  EXPECT_EQ(Describe(window.Seen()), "203h@0 15h@2 15h@2 2h@2 ");
  window.Call([](Window& w) {
    EXPECT_EQ(w.Choice(2), 5);
    EXPECT_EQ(w.Property(6, kPropVisible).AsInteger(), 1);
    EXPECT_EQ(w.Property(4, kPropVisible).AsInteger(), 0);
    // For a sheet, kPropSelected takes the tab's control number; for the list above it was the
    // position of a row.
    w.SetProperty(2, kPropSelected, 3);
    EXPECT_EQ(w.Choice(2), 3) << "the program selects a sheet's tab";
  });
}

}  // namespace

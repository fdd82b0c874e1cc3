/*
 * Drives a live runtime window through its GTK widgets and checks which events its program
 * receives and what state it sees. The fixture starts one window with numbered controls and waits
 * until it is mapped. Tests then inject keys, row picks or tab changes on the GUI thread and wait
 * for the matching event in the window's record. Program state is read through Call on the
 * window's own thread, while GTK state is read on the GUI thread, where it may still be catching
 * up and is therefore polled.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/gui/control_realizer.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::Describe;
using testing_support::RunningWindow;
using testing_support::SeenEvent;
using testing_support::SendKey;
using testing_support::WaitOnGui;

struct Theme {
  std::string name;
  // Describes the record to the runtime by field name. The description is static, so it is built
  // once and the returned reference stays valid.
  static const RecordType& Type() {
    static const RecordType type{Member<&Theme::name>("Name")};
    return type;
  }
};

struct Browser {
  Browser() {
    for (const char* name : {"Chrome", "Clouds", "Dawn", "Dracula"}) {
      // Add takes its record from Buffer, so Buffer must be filled first. The four names become
      // rows 1 to 4 in this order.
      themes.Buffer = {name};
      themes.Add();
    }
  }
  std::string url, search;
  std::int32_t count = 0;
  Queue<Theme> themes;

  WindowDefinition Definition() {
    // Numbers follow the order of definition, with nested controls counted in: the sheet is 5, its
    // tabs 6 and 7, and the button on the second tab 8. Adding a control in the middle shifts the
    // numbers the tests use.
    return {
        .caption = "Input",
        .at = {0, 0, 300, 160},
        .controls = {
            Entry("?URL").Use(url).At(4, 4, 120, 12),                            // 1
            Entry("?SEARCH").Use(search).At(130, 4, 100, 12).HotKey(kKeyCtrlF),  // 2
            Button("?DEV", "Dev Tools").At(240, 3, 50, 14).HotKey(kKeyF11),      // 3
            List("?THEMES", themes, {{"Theme", 100, 1}}).At(4, 22, 100, 70),     // 4
            Sheet("?SHEET", {Tab("?TAB1", "One"),
                             Tab("?TAB2", "Two", {Button("?ON2", "On two").At(120, 50, 50, 14)})})
                .At(110, 22, 180, 90),                      // 5, 6, 7, 8
            Text("?COUNT").Use(count).At(4, 140, 100, 10),  // 9
        }};
  }
};

bool HasEvent(const std::vector<SeenEvent>& seen, SeenEvent wanted) {
  return std::find(seen.begin(), seen.end(), wanted) != seen.end();
}

class RuntimeWindowInput : public ::testing::Test {
 protected:
  // Control 9 is the last one defined, so its being mapped is taken as the sign that the window is
  // ready for input.
  void SetUp() override {
    ASSERT_TRUE(WaitOnGui([&] {
      GtkWidget* last = gui::ControlWidget(window_.handle(), 9);
      return last != nullptr && gtk_widget_get_mapped(last);
    }));
  }
  GtkWidget* Top() { return gui::WindowWidget(window_.handle()); }
  GtkWidget* Widget(int control) { return gui::ControlWidget(window_.handle(), control); }
  bool WaitForEvent(SeenEvent wanted) {
    return window_.WaitFor(
        [&](const std::vector<SeenEvent>& seen) { return HasEvent(seen, wanted); });
  }

  // Declared before the window, as are the atomics, because the window's callbacks use them and it
  // has to be destroyed first.
  Browser browser_;
  std::atomic<int> sheet_choice_when_asked_{0};
  RunningWindow window_{[this] { return browser_.Definition(); },
                        [this](Window& w) {
                          // Changes on each event, so control 9 has something new to show at every
                          // redisplay. The window's thread writes it, so read it there.
                          ++browser_.count;
                          if (w.Event() == kEventTabChanging)
                            sheet_choice_when_asked_ = w.Choice(5);
                          return w.Event() == kEventCloseWindow ? kAnswerConsumed : kAnswerGoOn;
                        },
                        [](Window& w) { w.SetProperty(1, kPropAlert, kKeyEnter, 255); }};
};

TEST_F(RuntimeWindowInput, AlertKeysAndHotKeysFireFromTheKeyboard) {
  gui::CallOnGuiThread([&] {
    // Return goes to the focused widget, and the alert on Enter is set for control 1 only.
    gtk_widget_grab_focus(Widget(1));
    SendKey(Top(), GDK_KEY_Return);
  });
  EXPECT_TRUE(WaitForEvent({kEventAlertKey, 1, kKeyEnter})) << Describe(window_.Seen());
  // A hot key acts by the kind of control: on an entry it moves the focus and raises a selected
  // event, while on a button, as with F11 below, it presses it and raises an accepted event.
  gui::CallOnGuiThread([&] { SendKey(Top(), GDK_KEY_f, GDK_CONTROL_MASK); });
  EXPECT_TRUE(WaitForEvent({kEventSelected, 2, 0})) << Describe(window_.Seen());
  EXPECT_TRUE(WaitOnGui([&] { return gtk_widget_is_focus(Widget(2)); }))
      << "Ctrl+F gave the search entry the focus";
  gui::CallOnGuiThread([&] { SendKey(Top(), GDK_KEY_F11); });
  EXPECT_TRUE(WaitForEvent({kEventAccepted, 3, 0}))
      << "F11 pressed its button: " << Describe(window_.Seen());
  gui::CallOnGuiThread([&] { SendKey(Top(), GDK_KEY_Escape); });
  EXPECT_TRUE(WaitForEvent({kEventCloseWindow, 0, 0})) << Describe(window_.Seen());
  EXPECT_EQ(window_.Seen().front().event, kEventOpenWindow);
}

TEST_F(RuntimeWindowInput, AListShowsItsQueueAndTheProgramSelectsARow) {
  // The program selects first, so that the count at the end can tell its selection from the
  // user's.
  window_.Call([](Window& w) { w.Select(4, 3); });
  auto selected = [&] {
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(Widget(4))),
                                         &model, &iter))
      return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    // GTK counts rows from 0 and the runtime from 1, so path index 2 is row 3.
    int row = gtk_tree_path_get_indices(path)[0] + 1;
    gtk_tree_path_free(path);
    return row;
  };
  EXPECT_TRUE(WaitOnGui([&] { return selected() == 3; }));
  gui::CallOnGuiThread([&] {
    EXPECT_EQ(
        gtk_tree_model_iter_n_children(gtk_tree_view_get_model(GTK_TREE_VIEW(Widget(4))), nullptr),
        4);
    GtkTreePath* path = gtk_tree_path_new_from_indices(1, -1);  // the user picks row 2
    gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(Widget(4))), path);
    // Activating a row is what a double click does, and the window receives it as an accepted
    // event.
    gtk_tree_view_row_activated(GTK_TREE_VIEW(Widget(4)), path,
                                gtk_tree_view_get_column(GTK_TREE_VIEW(Widget(4)), 0));
    gtk_tree_path_free(path);
  });
  ASSERT_TRUE(WaitForEvent({kEventAccepted, 4, 0})) << Describe(window_.Seen());
  // No wait is needed here: the selection was made before the activation, so its event is expected
  // in the record once the accepted event has arrived.
  EXPECT_TRUE(HasEvent(window_.Seen(), {kEventNewSelection, 4, 0}));
  window_.Call([](Window& w) { EXPECT_EQ(w.Choice(4), 2); });
  int new_selections = 0;
  for (const SeenEvent& e : window_.Seen()) new_selections += e.event == kEventNewSelection ? 1 : 0;
  EXPECT_EQ(new_selections, 1) << "the program's own selection raised no event";
}

TEST_F(RuntimeWindowInput, ATabChangePostsTabChangingWithTheOldTabCurrent) {
  // Page index 1 is the second tab.
  gui::CallOnGuiThread([&] { gtk_notebook_set_current_page(GTK_NOTEBOOK(Widget(5)), 1); });
  ASSERT_TRUE(WaitForEvent({kEventNewSelection, 5, 0})) << Describe(window_.Seen());
  EXPECT_TRUE(HasEvent(window_.Seen(), {kEventTabChanging, 5, 0}));
  // A sheet's choice is the control number of its tab, so 6 means the first tab.
  EXPECT_EQ(sheet_choice_when_asked_, 6) << "the old tab was current while the window was asked";
  EXPECT_TRUE(WaitOnGui([&] {
    return gtk_notebook_get_current_page(GTK_NOTEBOOK(Widget(5))) == 1 &&
           gtk_widget_get_mapped(Widget(8));
  })) << "the sheet switched when the window allowed it, and showed the tab's button";
}

TEST_F(RuntimeWindowInput, TypingWhileTheWindowRedisplaysAfterEventsNeverLosesAKeystroke) {
  gui::CallOnGuiThread([&] { gtk_widget_grab_focus(Widget(1)); });
  std::atomic<bool> typing{true};
  // Floods the window with redisplays from another thread while keys arrive, so a redisplay that
  // wrote old text back into the entry would drop or reorder letters.
  std::thread poster([&] {
    while (typing) {
      PostEvent(window_.handle(), 0x5165, 0);  // each event redisplays the window
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::string typed;
  for (int i = 0; i < 120; ++i) {
    // Cycles through the alphabet: i = 26 gives 'a' again, and 120 keys end on 'p'. Neighbouring
    // letters always differ, so a lost or swapped key shows in the final text.
    char c = static_cast<char>('a' + i % 26);
    typed += c;
    // For these letters the GDK keyval equals the character code, so the cast is enough.
    gui::CallOnGuiThread([&] { SendKey(Top(), static_cast<guint>(c)); });
    PostEvent(window_.handle(), 0x5166, 0);
  }
  // The poster uses typing by reference, so it has to be stopped and joined before the test ends.
  typing = false;
  poster.join();
  EXPECT_TRUE(WaitOnGui([&] { return typed == gtk_entry_get_text(GTK_ENTRY(Widget(1))); }));
  window_.Settle();
  // Runs on the window's thread, which is the one that updates count. The loop alone posted 120
  // events, and the poster's come on top.
  window_.Call([&](Window& w) {
    EXPECT_EQ(w.ScreenText(1), typed);
    EXPECT_GT(browser_.count, 120)
        << "the window redisplayed after many events while the user typed";
  });
}

}  // namespace

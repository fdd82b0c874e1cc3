/*
 * Opens a window described by a control table and compares what GTK shows with that table: places,
 * sizes, contents, event order and a position set right after opening. Form owns the bound data
 * and builds the definition; RunningWindow gets it through a callback and supplies the window's
 * handle. Widget state is polled with WaitOnGui or read inside CallOnGuiThread, while the window
 * object itself is reached through window.Call. Each test declares its Form before the
 * RunningWindow, so the Form is destroyed after the window that uses its fields.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <chrono>
#include <thread>

#include "platform/gui/control_realizer.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/dialog_units.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/gui_wait.h"
#include "tests/support/icon_file.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::RunningWindow;
using testing_support::WaitOnGui;

struct Product {
  std::string name;
  std::string description;
  static const RecordType& Type() {
    static const RecordType type{Member<&Product::name>("Name"),
                                 Member<&Product::description>("Description")};
    return type;
  }
};

struct Form {
  Form() {
    // The field is padded with blanks and has no terminating zero: 21 characters of text are
    // followed by 234 spaces. The entry is later expected to show the address without those
    // blanks.
    std::memset(url, ' ', sizeof url);
    std::memcpy(url, "https://example.test/", 21);
    for (const char* name : {"Glintra", "Corvex", "Wirelin", "Tessily"}) {
      // Add stores what Buffer holds at that moment, so Buffer is filled first. Four passes give
      // the four rows the list is checked for.
      products.Buffer = {name, std::string("About ") + name};
      products.Add();
    }
  }
  char url[255];
  std::string notes = "first line\r\nsecond line";
  std::int32_t wrap = 1;
  Queue<Product> products;

  WindowDefinition Definition() {
    // The trailing numbers are the control numbers the tests use. They run depth first: the sheet
    // is 6, its first tab 7, the check box in that tab 8, the second tab 9 and its text box 10.
    // Inserting a control shifts the numbers after it, and with them the literals in the tests.
    return {.caption = "Window from a table",
            .at = {10, 10, 320, 200},
            .centered = false,
            .resizable = true,
            .controls = {
                Prompt("?URLPROMPT", "&URL:").At(4, 6, 20, 10),                   // 1
                Entry("?URL").Use(url).Picture("s255").At(26, 4, 200, 12),        // 2
                Button("?GO", "&Go").At(230, 3, 40, 14).Tip("Load the address"),  // 3
                IconButton("?BACK", "cefTESTicon.Ico").At(274, 3, 16, 14),        // 4
                List("?LIST", products, {{"Name", 60, 1}, {"Description", 120, 2}})
                    .At(4, 22, 150, 80),  // 5
                Sheet("?SHEET",
                      {Tab("?TAB1", "&Design",
                           {Check("?WRAP", "Word &Wrap").Use(wrap).At(164, 40, 80, 10)}),  // 6,7,8
                       Tab("?TAB2", "&Text",
                           {TextBox("?NOTES").Use(notes).At(164, 40, 140, 50)})})  // 9,10
                    .At(160, 22, 150, 80),
                Region("?REGION").At(4, 108, 200, 60),         // 11
                Progress("?PROGRESS").At(210, 108, 100, 8),    // 12
                Line("?LINE").At(4, 174, 300, 2),              // 13
                Text("?STATUS", "Ready").At(4, 180, 300, 10),  // 14
            }};
  }
};

bool Realised(HWND window, int control) {
  // A control may have no widget yet, so null counts as not shown and is ruled out before GTK is
  // asked.
  GtkWidget* widget = gui::ControlWidget(window, control);
  return widget != nullptr && gtk_widget_get_mapped(widget);
}

TEST(RuntimeWindowOnScreen, AWindowFromATableShowsItsControlsAtTheirDesignedPlaces) {
  // The file is written before the window is built. Its name differs in case from the one in the
  // table, so the later image check also covers a lookup that ignores case.
  testing_support::WriteIconFile("cefTestIcon.ico", 200, 30, 30);
  Form form;
  RunningWindow window([&] { return form.Definition(); });
  HWND top = window.handle();
  ASSERT_TRUE(WaitOnGui([&] { return Realised(top, 2) && Realised(top, 14); }));
  window.Call([](Window& w) { w.SetProperty(12, kPropProgress, 40); });
  // A progress of 40 is a fraction of 0.40; comparing with 0.39 tolerates rounding. The bar is
  // polled because it may follow the property with a delay.
  ASSERT_TRUE(WaitOnGui([&] {
    GtkWidget* bar = gui::ControlWidget(top, 12);
    return gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(bar)) > 0.39;
  }));
  // These rectangles repeat those in Definition in design units, so a change there must be made
  // here too. PixelRect converts them before the comparison.
  struct Placed {
    int control;
    DesignRect at;
  } placed[] = {{2, {26, 4, 200, 12}},   {3, {230, 3, 40, 14}},  {5, {4, 22, 150, 80}},
                {6, {160, 22, 150, 80}}, {8, {164, 40, 80, 10}}, {11, {4, 108, 200, 60}},
                {14, {4, 180, 300, 10}}};
  // A failed ASSERT in here leaves just this lambda; the test body then goes on after the call.
  gui::CallOnGuiThread([&] {
    GtkWidget* client = gtk_bin_get_child(GTK_BIN(gui::WindowWidget(top)));
    for (const Placed& p : placed) {
      HWND area = nullptr;
      window.Call([&](Window& w) { area = w.ControlHandle(p.control); });
      GtkWidget* widget = gui::WindowWidget(area);
      ASSERT_NE(widget, nullptr) << p.control;
      int x = -1, y = -1;
      gtk_container_child_get(GTK_CONTAINER(client), widget, "x", &x, "y", &y, nullptr);
      RECT r = PixelRect(p.at);
      EXPECT_EQ(x, r.left) << "control " << p.control;
      EXPECT_EQ(y, r.top) << "control " << p.control;
      EXPECT_EQ(gtk_widget_get_allocated_width(widget), r.right - r.left)
          << "control " << p.control;
      EXPECT_EQ(gtk_widget_get_allocated_height(widget), r.bottom - r.top)
          << "control " << p.control;
    }
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(gui::ControlWidget(top, 2))),
                 "https://example.test/");
    // The ampersand that marks the shortcut letter in the table becomes GTK's underscore.
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(gui::ControlWidget(top, 3))), "_Go");
    EXPECT_STREQ(gtk_widget_get_tooltip_text(gui::ControlWidget(top, 3)), "Load the address");
    EXPECT_NE(gtk_button_get_image(GTK_BUTTON(gui::ControlWidget(top, 4))), nullptr)
        << "the icon was found";
    GtkTreeModel* rows = gtk_tree_view_get_model(GTK_TREE_VIEW(gui::ControlWidget(top, 5)));
    // A null parent counts the top-level rows, one per product.
    EXPECT_EQ(gtk_tree_model_iter_n_children(rows, nullptr), 4);
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(gui::ControlWidget(top, 8))));
    EXPECT_TRUE(gtk_tree_view_get_headers_visible(GTK_TREE_VIEW(gui::ControlWidget(top, 5))));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(gui::ControlWidget(top, 14))), "Ready");
  });
  // The visible flag checked above is a setting; a mapped heading button shows that the headings
  // have reached the screen, which can come later.
  ASSERT_TRUE(WaitOnGui([&] {
    GtkTreeViewColumn* first =
        gtk_tree_view_get_column(GTK_TREE_VIEW(gui::ControlWidget(top, 5)), 0);
    return gtk_widget_get_mapped(gtk_tree_view_column_get_button(first));
  })) << "the list's headings are shown";
  gui::Snapshot picture = gui::CaptureWindow(top);
  ASSERT_FALSE(picture.Empty());
  EXPECT_TRUE(picture.SavePng("runtime_window_from_table.png"));
}

TEST(RuntimeWindowOnScreen, EventsArriveInOrderFromTheProgramAndFromOtherThreads) {
  Form form;
  // Both posts are already queued when the loop starts. The open-window event must still come
  // first, followed by the two posts in posting order.
  RunningWindow window([&] { return form.Definition(); }, {},
                       [](Window& w) {
                         w.Post(0x5165, 2);  // before the loop starts
                         w.Post(kEventAccepted, 3);
                       });
  // The join returns once the post is made, not once it is handled, hence the wait for the event
  // to appear. Its place in the sequence is left open.
  std::thread([&] { PostEvent(window.handle(), 0x5166, -1); }).join();
  ASSERT_TRUE(window.WaitFor([](const std::vector<testing_support::SeenEvent>& seen) {
    return std::find(seen.begin(), seen.end(), testing_support::SeenEvent{0x5166, -1, 0}) !=
           seen.end();
  })) << testing_support::Describe(window.Seen());
  std::vector<testing_support::SeenEvent> seen = window.Seen();
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].event, kEventOpenWindow) << testing_support::Describe(seen);
  EXPECT_EQ(seen[1], (testing_support::SeenEvent{0x5165, 2, 0}));
  EXPECT_EQ(seen[2], (testing_support::SeenEvent{kEventAccepted, 3, 0}));
}

}  // namespace

// The program places a window right after it opened (as a window's saved place is restored):
// reports of the place GTK showed it at first must not move it back.
TEST(RuntimeWindowOnScreen, AWindowPlacedAsSoonAsItOpenedStaysWhereTheProgramPutIt) {
  Form form;
  // These are edges, not sizes: 840 - 40 gives the width 800 and 650 - 50 the height 600 that
  // on_screen expects.
  const RECT placed{40, 50, 840, 650};
  RunningWindow window([&] { return form.Definition(); }, {}, [&](Window& w) {
    SetWindowPos(w.Handle(), nullptr, placed.left, placed.top, placed.right - placed.left,
                 placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
  });
  HWND top = window.handle();
  auto on_screen = [&] {
    GtkWindow* shown = GTK_WINDOW(gui::WindowWidget(top));
    gint x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(shown, &x, &y);
    gtk_window_get_size(shown, &width, &height);
    return x == placed.left && y == placed.top && width == 800 && height == 600;
  };
  // The place must first be reached and then still hold after the pause; a single check could pass
  // before a late report moved the window.
  ASSERT_TRUE(WaitOnGui(on_screen));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // every late report is in
  EXPECT_TRUE(WaitOnGui(on_screen));
  RECT model{};
  window.Call([&](Window& w) { GetWindowRect(w.Handle(), &model); });
  EXPECT_EQ(model.left, placed.left);
  EXPECT_EQ(model.top, placed.top);
  EXPECT_EQ(model.right, placed.right);
  EXPECT_EQ(model.bottom, placed.bottom);
}

/*
 * Exercises the bridge between Win32-style windows, each owned by a thread, and the GTK widgets
 * that stand for them on the GUI thread. The tests cover calls that cross between both threads
 * while each waits for the other, the order of posted tasks, stacking and embedding of widgets,
 * and the path of GDK input back to the owner's window procedure. Windows are created and
 * destroyed through WindowThread, and widgets are touched through CallOnGuiThread.
 */
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"
#include "platform/win32/messages.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

using testing_support::TestClass;
using testing_support::WindowThread;

constexpr UINT kPing = WM_USER + 1;

// Runs on the owner thread and answers with `wparam` plus one if its nested call really ran on the
// GUI thread, so 41 comes back as 42.
LRESULT PingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kPing) return DefWindowProcA(hwnd, message, wparam, lparam);
  // While the GUI thread waits for this answer, call back into it: it must still run calls.
  int from_gui = 0;
  gui::CallOnGuiThread([&] { from_gui = gui::IsGuiThread() ? 1 : 0; });
  return static_cast<LRESULT>(wparam) + from_gui;
}

TEST(GuiThread, WindowThreadWaitsOnGuiWhileGuiSendsToIt) {
  WindowThread owner;
  HWND hwnd = nullptr;
  // The window must be created on the owner thread, because its messages are handled by the thread
  // that created it.
  owner.Call([&] {
    hwnd = CreateWindowExA(0, TestClass("OrvaltGuiPing", &PingProc), "", 0, 0, 0, 10, 10, nullptr,
                           nullptr, nullptr, nullptr);
  });
  LRESULT answer = 0;
  bool ran_on_gui = false;
  // Three waits stack up here: the owner waits for the GUI thread, which waits in SendMessage for
  // the owner, whose procedure calls the GUI thread again. If either side waited without serving
  // the other, this would hang.
  owner.Call([&] {
    gui::CallOnGuiThread([&] {
      ran_on_gui = gui::IsGuiThread();
      answer = SendMessageA(hwnd, kPing, 41, 0);
    });
  });
  EXPECT_TRUE(ran_on_gui);
  EXPECT_EQ(answer, 42);
}

TEST(GuiThread, PostedTasksRunInOrder) {
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) gui::PostToGuiThread([&order, i] { order.push_back(i); });
  // The empty call waits for its turn on the GUI thread, so the posted tasks have run by the time
  // `order` is read, and none can touch it after the test ends.
  gui::CallOnGuiThread([] {});
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(GuiThread, ChildWidgetsFollowTheZOrder) {
  WindowThread owner;
  HWND top = nullptr, first = nullptr, second = nullptr;
  owner.Call([&] {
    LPCSTR name = TestClass("OrvaltGuiPlain", &DefWindowProcA);
    top = CreateWindowExA(0, name, "Z", WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    first = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
    second = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, nullptr, nullptr, nullptr);
  });
  // GtkFixed paints its children in list order, so the last one is on top.
  auto topmost = [&] {
    GtkWidget* result = nullptr;
    gui::CallOnGuiThread([&] {
      // The top window's widget is a bin whose single child is the container that holds the child
      // windows' widgets.
      GtkWidget* client = gtk_bin_get_child(GTK_BIN(gui::WindowWidget(top)));
      GList* children = gtk_container_get_children(GTK_CONTAINER(client));
      result = GTK_WIDGET(g_list_last(children)->data);
      // Frees the list cells only; the widgets still belong to the container.
      g_list_free(children);
    });
    return result;
  };
  auto widget = [](HWND hwnd) {
    GtkWidget* result = nullptr;
    gui::CallOnGuiThread([&] { result = gui::WindowWidget(hwnd); });
    return result;
  };
  // A newly created child goes on top of its siblings.
  EXPECT_EQ(topmost(), widget(second));
  // The two flags make the zero position and size count for nothing, so only the stacking changes.
  owner.Call([&] { SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
  EXPECT_EQ(topmost(), widget(first));
  gui::CallOnGuiThread([&] {
    // Starting at -1 keeps a failed lookup from passing for the expected 10.
    int x = -1, y = -1;
    gtk_container_child_get(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(gui::WindowWidget(top)))),
                            gui::WindowWidget(second), "x", &x, "y", &y, nullptr);
    EXPECT_EQ(x, 10) << "restacking keeps the place";
    EXPECT_EQ(y, 10);
  });
  // A window can be destroyed only by its own thread; its children go with it.
  owner.Call([&] { DestroyWindow(top); });
}

TEST(GuiThread, AWindowLetsGoOfAnEmbeddedWidgetItsOwnerDestroys) {
  WindowThread owner;
  HWND top = nullptr, host = nullptr;
  owner.Call([&] {
    LPCSTR name = TestClass("OrvaltGuiPlain", &DefWindowProcA);
    top = CreateWindowExA(0, name, "Embed", WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    host = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, nullptr, nullptr, nullptr);
  });
  gui::CallOnGuiThread([&] {
    GtkWidget* first = gtk_label_new("first");
    ASSERT_TRUE(gui::EmbedWidget(host, first));
    // Sinking gives the test a reference of its own, since a refused widget is not taken over and
    // has to be released here.
    GtkWidget* refused = g_object_ref_sink(gtk_label_new("refused"));
    EXPECT_FALSE(gui::EmbedWidget(host, refused)) << "one embedded widget per window";
    g_object_unref(refused);
    // Destroys the widget directly, without telling the window that embeds it.
    gtk_widget_destroy(first);
  });
  // Without the mend the window kept the freed widget: placing it touched freed memory, and no
  // other widget could be embedded again.
  owner.Call([&] { SetWindowPos(host, HWND_TOP, 5, 5, 80, 60, SWP_NOZORDER); });
  GtkWidget* second = nullptr;
  gui::CallOnGuiThread([&] {
    second = gtk_label_new("second");
    // GLib sets `second` to null when the label is finalised, which is what the last check reads.
    // The variable sits outside the lambda because GLib writes to it later.
    g_object_add_weak_pointer(G_OBJECT(second), reinterpret_cast<gpointer*>(&second));
    EXPECT_TRUE(gui::EmbedWidget(host, second));
    EXPECT_EQ(gtk_widget_get_parent(second), gui::WindowWidget(host));
  });
  owner.Call([&] { DestroyWindow(top); });
  // Lets GUI work queued by the destruction finish before `second` is read.
  gui::CallOnGuiThread([] {});
  EXPECT_EQ(second, nullptr) << "the window's reference went with it";
}

// Collects the input messages that reach the owner thread.
std::vector<UINT>* input_log = nullptr;
// A window procedure is a plain function without captures, so the logs are reached through
// globals. They are set before the window exists and reset once the test is done with them.
std::vector<LPARAM>* input_params = nullptr;

LRESULT InputProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_CLOSE) {
    input_log->push_back(message);
    // For a key press the interesting value is the virtual key in `wparam`; a click has its
    // position in `lparam`.
    input_params->push_back(message == WM_KEYDOWN ? static_cast<LPARAM>(wparam) : lparam);
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TEST(GuiThread, InputOfRealisedWindowsReachesTheOwnerAsPostedMessages) {
  std::vector<UINT> messages;
  std::vector<LPARAM> params;
  input_log = &messages;
  input_params = &params;
  WindowThread owner;
  HWND top = nullptr;
  HWND child = nullptr;
  owner.Call([&] {
    LPCSTR name = TestClass("OrvaltGuiInput", &InputProc);
    top = CreateWindowExA(0, name, "Input", WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr,
                          nullptr, nullptr);
    child = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, nullptr,
                            nullptr, nullptr);
  });
  gui::CallOnGuiThread([&] {
    GtkWidget* child_widget = gui::WindowWidget(child);
    GtkWidget* top_widget = gui::WindowWidget(top);
    ASSERT_NE(child_widget, nullptr);
    ASSERT_NE(top_widget, nullptr);
    // Realising gives the widget the GdkWindow that the event has to name.
    gtk_widget_realize(child_widget);
    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    // gdk_event_free drops a reference to the event's window, so the event needs one of its own.
    press->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(child_widget)));
    press->button.button = 1;
    press->button.x = 12;
    press->button.y = 34;
    gtk_widget_event(child_widget, press);
    gdk_event_free(press);
    GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
    key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top_widget)));
    key->key.keyval = GDK_KEY_Escape;
    gtk_widget_event(top_widget, key);
    gdk_event_free(key);
    // The event GDK sends when the user asks for a window to be closed.
    GdkEvent* close = gdk_event_new(GDK_DELETE);
    close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top_widget)));
    gtk_widget_event(top_widget, close);
    gdk_event_free(close);
  });
  std::promise<void> drained;
  owner.Post([&] { drained.set_value(); });  // queued after the input messages
  // Waiting on the future also makes the owner's writes to the vectors visible here without a
  // lock.
  drained.get_future().wait();
  EXPECT_EQ(messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_KEYDOWN, WM_CLOSE}));
  // The check above does not stop the test, so the size is tested before indexing.
  if (params.size() == 3) {
    // The low word holds x and the high word y, so (12, 34) gives 0x0022000C.
    EXPECT_EQ(params[0], MAKELPARAM(12, 34));
    // 0x1B is the virtual key code of Escape, so the GDK key value has been translated on the way.
    EXPECT_EQ(params[1], 0x1B);
  }
  EXPECT_FALSE(IsWindow(top)) << "WM_CLOSE reached the default procedure, which destroys";
  gui::CallOnGuiThread([&] { EXPECT_EQ(gui::WindowWidget(top), nullptr); });
  input_log = nullptr;
  input_params = nullptr;
}

// Which windows a click reached, in order.
std::vector<HWND>* click_log = nullptr;

LRESULT ClickProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Both windows use this procedure, so an event that also reached the parent would add an entry
  // for `top`.
  if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE) click_log->push_back(hwnd);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TEST(GuiThread, PointerInputReachesOnlyTheWindowUnderIt) {
  std::vector<HWND> clicked;
  click_log = &clicked;
  WindowThread owner;
  HWND top = nullptr;
  HWND child = nullptr;
  owner.Call([&] {
    LPCSTR name = TestClass("OrvaltGuiClick", &ClickProc);
    top = CreateWindowExA(0, name, "Click", WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr,
                          nullptr, nullptr);
    child = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, nullptr,
                            nullptr, nullptr);
  });
  gui::CallOnGuiThread([&] {
    GtkWidget* child_widget = gui::WindowWidget(child);
    ASSERT_NE(child_widget, nullptr);
    gtk_widget_realize(child_widget);
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(child_widget));
    // Delivered the way the display delivers them, so they bubble up the widget tree.
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_MOTION_NOTIFY}) {
      GdkEvent* event = gdk_event_new(type);
      event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(child_widget)));
      // The event is a union, and a motion event has no button field to set.
      if (type == GDK_BUTTON_PRESS) event->button.button = 1;
      // GTK consults the device when it dispatches pointer events, and an event built by hand has
      // none yet.
      gdk_event_set_device(event, gdk_seat_get_pointer(seat));
      gtk_main_do_event(event);
      gdk_event_free(event);
    }
  });
  std::promise<void> drained;
  owner.Post([&] { drained.set_value(); });  // queued after the input messages
  drained.get_future().wait();
  // Without the mend, the parent gets each event a second time, in the child's coordinates.
  EXPECT_EQ(clicked, (std::vector<HWND>{child, child}));
  owner.Call([&] { DestroyWindow(top); });
  // `clicked` is about to go out of scope, so the global must not keep pointing at it.
  click_log = nullptr;
}

}  // namespace

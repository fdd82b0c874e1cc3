#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/gui/message_box_drawer.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/open_dialogs.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"
#include "tests/platform/gui/gui_wait.h"
#include "tests/platform/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::RunningWindow;
using testing_support::TestClass;
using testing_support::WaitOnGui;
using testing_support::WaitUntil;
using testing_support::WindowThread;

constexpr UINT kPing = WM_USER + 1;
constexpr int kAskEvent = 0x5167;

LRESULT PingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return message == kPing ? static_cast<LRESULT>(wparam) * 2 : DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND MakePing() {
  return CreateWindowExA(0, TestClass("OrvaltGuiDialogPing", &PingProc), "", 0, 0, 0, 1, 1, nullptr, nullptr,
                         nullptr, nullptr);
}

// A window thread that opens a message box when asked, and a window the GUI thread can ping.
struct Asker {
  explicit Asker(const char* name)
      : window([name] { return WindowDefinition{.caption = name, .at = {0, 0, 120, 40}}; },
               [this, name](Window& w) {
                 if (w.Event() == kAskEvent) {
                   answer = Message({.text = std::string("Go on, ") + name + "?", .caption = name,
                                     .icon = MessageIcon::Question, .buttons = kButtonYes | kButtonNo,
                                     .default_button = kButtonYes});
                 }
                 return kAnswerGoOn;
               },
               [this](Window&) { ping = MakePing(); }) {}
  std::atomic<unsigned> answer{0};
  std::atomic<HWND> ping{nullptr};
  RunningWindow window;
};

int DialogOf(const std::string& caption) {
  for (const OpenDialog& dialog : OpenDialogs()) {
    if (dialog.caption == caption) return dialog.id;
  }
  return 0;
}

GtkWindow* ShownDialog(const char* title) {
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* w = windows; w != nullptr; w = w->next) {
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
        g_strcmp0(gtk_window_get_title(GTK_WINDOW(w->data)), title) == 0) {
      found = GTK_WINDOW(w->data);
    }
  }
  g_list_free(windows);
  return found;
}

TEST(RuntimeDialogs, MessageBoxesOfTwoThreadsCloseInEitherOrderWhileOtherWindowsWork) {
  gui::InstallMessageBoxDrawer();
  Asker first("First"), second("Second");
  WindowThread third;
  HWND third_ping = nullptr;
  third.Call([&] { third_ping = MakePing(); });
  for (bool first_closes_first : {true, false}) {
    first.answer = second.answer = 0;
    PostEvent(first.window.handle(), kAskEvent, 0);
    PostEvent(second.window.handle(), kAskEvent, 0);
    ASSERT_TRUE(WaitUntil([] { return DialogOf("First") != 0 && DialogOf("Second") != 0; }));
    ASSERT_TRUE(WaitOnGui([] { return ShownDialog("First") != nullptr && ShownDialog("Second") != nullptr; }));
    gui::CallOnGuiThread([&] {
      GtkWindow* box = ShownDialog("First");
      EXPECT_EQ(GTK_WIDGET(gtk_window_get_transient_for(box)), gui::WindowWidget(first.window.handle()));
      EXPECT_TRUE(gtk_window_get_modal(box));
      GtkWindowGroup* group = gtk_window_get_group(box);
      EXPECT_EQ(gtk_window_group_get_current_grab(group), GTK_WIDGET(box)) << "the grab covers its thread";
      EXPECT_NE(gtk_window_get_group(ShownDialog("Second")), group) << "the other thread is not held";
      EXPECT_EQ(SendMessageA(first.ping, kPing, 21, 0), 42) << "the GUI thread sends into a thread in a dialog";
    });
    EXPECT_EQ(SendMessageA(third_ping, kPing, 4, 0), 8) << "a third window keeps answering";
    EXPECT_EQ(SendMessageA(second.ping, kPing, 5, 0), 10);
    Asker& early = first_closes_first ? first : second;
    Asker& late = first_closes_first ? second : first;
    const char* early_name = first_closes_first ? "First" : "Second";
    const char* late_name = first_closes_first ? "Second" : "First";
    ASSERT_TRUE(AnswerDialog(DialogOf(early_name), kButtonNo));
    ASSERT_TRUE(WaitUntil([&] { return early.answer == kButtonNo; })) << early_name << " closes first";
    EXPECT_EQ(late.answer, 0u) << "the other box is still up";
    ASSERT_TRUE(AnswerDialog(DialogOf(late_name), kButtonYes));
    ASSERT_TRUE(WaitUntil([&] { return late.answer == kButtonYes; }));
  }
  SetMessageBoxDrawer(nullptr);
}

}  // namespace

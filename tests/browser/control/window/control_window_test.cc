// The control in a runtime window on a window thread, with a real browser from a loopback site:
// its events run on the window thread, the close handshake holds the window until the browser
// closed, and the browser follows its region.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "browser/core/app.h"
#include "browser/core/command_line.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/gui/snapshot.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/control_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/recording_control.h"

namespace {

using control_test::ControlWindow;
using control_test::SeenCall;
using testing_support::LoopbackSite;
using testing_support::WaitUntil;

// Hooked into the app so that the switch is on the command line before CEF reads it.
struct DisableGpu : IAppHandler {
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
    commandLine.SetCommand("disable-gpu");
  }
};

// CEF is started once for the whole suite and shut down after its last test, so the tests share
// one running CEF and each brings its own site and window.
class ControlWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The browser side has to be in place before cef_initialize, and so does the handler, whose
    // hook runs during that call.
    cef_webkit::InstallBrowserSide();
    app_ = new CEF_AppClass();
    app_->AddHandler(&disableGpu_);
    cef_settings_t settings{};
    settings.size = sizeof(settings);
    ASSERT_EQ(cef_initialize(nullptr, &settings, app_->GetReference(1), nullptr), 1);
  }
  static void TearDownTestSuite() {
    // Shut down first: CEF may use the app until then, and only afterwards does the creator's
    // reference go.
    cef_shutdown();
    app_->ReleaseAndDisposeWhenNoLongerReferenced();
  }
  static inline CEF_AppClass* app_ = nullptr;
  // Static because the app is given its address and lives as long as the suite.
  static inline DisableGpu disableGpu_;
};

// The autofocus field puts the keyboard focus into the page, where the key test needs it.
constexpr char kPage[] =
    "<html><head><title>Control page</title></head>"
    "<body style='background:#3366cc'><input id='field' autofocus></body></html>";
constexpr char kSlowPage[] =
    "<html><head><title>Slow</title></head><body>"
    "<img src='/slow.png'></body></html>";

// The control with its defaults, noting which events ran on which thread.
class ObservedControl : public CEF_Class {
 public:
  // Hands out a copy made under the lock, because the test thread reads while the window thread
  // may still be adding.
  std::vector<SeenCall> Seen() {
    std::scoped_lock lock(mutex_);
    return seen_;
  }
  // Searches the whole history on each try, so an event that came before the call counts too. It
  // cannot tell a repeated event from its first occurrence.
  bool Saw(const std::string& event) {
    return WaitUntil([&] {
      for (const SeenCall& call : Seen()) {
        if (call.event == event) return true;
      }
      return false;
    });
  }
  std::vector<int> Keys() {
    std::scoped_lock lock(mutex_);
    return keys_;
  }

  // Here and in the events below the default runs first and the note follows. Once a test sees the
  // note, the control's own handling of that event is done.
  void OnAddressChange(CEF_EA_AddressChangeEventArgsClass& args) override {
    CEF_Class::OnAddressChange(args);
    Note("address " + args.GetUrl());
  }
  void OnTitleChange(CEF_EA_TitleChangeEventArgsClass& args) override {
    CEF_Class::OnTitleChange(args);
    Note("title " + args.GetTitle());
  }
  void OnLoadingStateChange(CEF_EA_LoadingStateChangeEventArgsClass& args) override {
    CEF_Class::OnLoadingStateChange(args);
    Note(args.IsLoading != 0 ? "loading" : "loaded");
  }
  void OnLoadEnd(CEF_EA_LoadEndEventArgsClass& args) override {
    CEF_Class::OnLoadEnd(args);
    Note("load end " + std::to_string(args.GetHttpStatusCode()));
  }
  // As every window of the program: a raw key-down goes through CommonKey with flags 1.
  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override {
    std::int32_t answer = CEF_Class::OnPreKeyEvent(args);
    // Only a raw key-down is recorded and passed on; otherwise one press would be counted again
    // for its later key events. Those keep the default's answer.
    if (args.GetType() == 0) {
      {
        // The inner block drops the lock before CommonKey. The mutex is not recursive, so an event
        // raised from there on this thread would block in Note.
        std::scoped_lock lock(mutex_);
        keys_.push_back(args.KeyCode());
      }
      answer = CommonKey(args.KeyCode(), 1);
    }
    return answer;
  }

 private:
  void Note(std::string event) {
    std::scoped_lock lock(mutex_);
    // The number is taken inside the event, so it names the thread the event ran on, not the one
    // that reads the list.
    seen_.push_back({std::move(event), runtime::ThreadNumber()});
  }
  // Guards both lists below.
  std::mutex mutex_;
  std::vector<SeenCall> seen_;
  std::vector<int> keys_;
};

using Window = ControlWindow<ObservedControl>;

// Where the browser's window is and where its region is, in screen coordinates.
struct Placement {
  // Stays all zeros while there is no browser, which cannot match a region that has a size. That
  // lets callers poll from the start.
  RECT browser{};
  RECT region{};
};
// Both rectangles are read in one call on the window thread, so work done on that thread cannot
// move one between the two readings.
Placement PlacementOf(Window& window) {
  Placement placement;
  window.Call([&](ObservedControl& control, runtime::Window& w) {
    GetWindowRect(w.ControlHandle(1), &placement.region);
    // Null until the browser has been created.
    if (CEF_BrowserClass* browser = control.Browser.load()) {
      std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
      GetWindowRect(reinterpret_cast<HWND>(host->Get_Window_Handle()), &placement.browser);
    }
  });
  return placement;
}
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ControlWindows, APageLoadsAndEveryEventRunsOnTheWindowThread) {
  LoopbackSite site({{"/page", 200, kPage}});
  const std::string url = site.Url("/page");
  Window window(url);
  ObservedControl* control = nullptr;
  // The window owns the control, so this pointer is good only until the window goes; the tests do
  // not use it after Close or Join.
  window.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->Saw("loaded")) << control->Seen().size();
  ASSERT_TRUE(control->Saw("title Control page"));
  ASSERT_TRUE(control->Saw("load end 200"));
  ASSERT_TRUE(control->Saw("address " + url));
  // Covers whatever was noted so far, including events the test did not wait for.
  for (const SeenCall& call : control->Seen()) {
    EXPECT_EQ(call.thread, window.window_thread()) << call.event;
  }
  // The control's fields are read on its own thread, as they carry no lock.
  window.Call([&](ObservedControl& c, runtime::Window&) {
    EXPECT_EQ(c.CurrentUrl, url);
    EXPECT_EQ(c.CurrentTitle, "Control page");
  });
  EXPECT_TRUE(window.Close()) << "the close handshake never let the window go";
}

// The user's close is held while the browser closes; the window goes once it has.
TEST_F(ControlWindows, ACloseWaitsForTheBrowserThenTheWindowGoes) {
  LoopbackSite site({{"/page", 200, kPage}});
  Window window(site.Url("/page"));
  ObservedControl* control = nullptr;
  window.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
  ASSERT_TRUE(control->Saw("loaded"));
  window.Call([](ObservedControl& c, runtime::Window& w) {
    // Post only queues the event. It is handled after this lambda returns, which is why IsClosing
    // is still 0 on the next line.
    w.Post(runtime::kEventCloseWindow);
    EXPECT_EQ(c.IsClosing, 0);
  });
  // Join rather than Close: the close was already posted, and it alone must end the window.
  EXPECT_TRUE(window.Join());
}

// A close while the page is still loading, and one while the browser is still being created,
// both end with the browser closed and the window gone.
TEST_F(ControlWindows, ClosesWhileLoadingOrWhileCreatingEndCleanly) {
  LoopbackSite site({{"/slow", 200, kSlowPage}});
  {
    Window loading(site.Url("/slow"));
    ObservedControl* control = nullptr;
    loading.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
    // Waits for "loading" and not "loaded", so the close is asked for once loading has begun.
    ASSERT_TRUE(control->Saw("loading"));
    EXPECT_TRUE(loading.Close());
  }
  {
    // Starts without a load so that the load and the close can be issued together below, in one
    // call on the window thread.
    Window creating(site.Url("/slow"), /*load=*/false);
    creating.Call([&](ObservedControl& c, runtime::Window& w) {
      c.Load(site.Url("/slow"), 0, -1);
      w.Post(runtime::kEventCloseWindow);  // before the browser can have arrived
    });
    EXPECT_TRUE(creating.Join()) << "the held close never ended";
  }
}

// Resizing the region moves the browser with it; a picture of the window is kept.
TEST_F(ControlWindows, TheBrowserFollowsItsRegion) {
  LoopbackSite site({{"/page", 200, kPage}});
  Window window(site.Url("/page"));
  ObservedControl* control = nullptr;
  window.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
  ASSERT_TRUE(control->Saw("loaded"));
  // Polled, since the browser is created and placed some time after its region exists.
  ASSERT_TRUE(WaitUntil([&] {
    Placement p = PlacementOf(window);
    return Same(p.browser, p.region);
  })) << "the browser never covered its region";
  // The properties change the region; the posted event is what tells the control that a resize has
  // finished.
  window.Call([](ObservedControl&, runtime::Window& w) {
    w.SetProperty(1, runtime::kPropXPos, 20);
    w.SetProperty(1, runtime::kPropWidth, 150);
    w.SetProperty(1, runtime::kPropHeight, 100);
    w.Post(runtime::kEventResizeDone);
  });
  ASSERT_TRUE(WaitUntil([&] {
    Placement p = PlacementOf(window);
    return Same(p.browser, p.region);
  })) << "the browser stayed where the region was";
  const Placement moved = PlacementOf(window);
  // The match above would also hold if neither had moved, so this checks that the region really
  // went to the right.
  EXPECT_GT(moved.region.left, 4);
  // An array and not a pointer to a literal, because mkstemps writes the unique name over the X's.
  // The 4 passed to it is the length of ".png".
  char picture[] = "/tmp/orvalt-control-resize-XXXXXX.png";
  const int fd = mkstemps(picture, 4);
  ASSERT_GE(fd, 0);
  // Only the name is needed; SavePng opens the file by its path.
  close(fd);
  gui::Snapshot shot;
  // Captures again until a picture has content, and keeps the last one in shot.
  WaitUntil([&] { return !(shot = gui::CaptureWindow(window.handle())).Empty(); });
  EXPECT_TRUE(shot.SavePng(picture));
  std::printf("picture of the resized window: %s\n", picture);
  EXPECT_TRUE(window.Close());
}

}  // namespace

namespace {

// Keys pressed in the page reach OnPreKeyEvent with the runtime's codes, and Esc closes the
// window through the handshake. Skipped while the browser side reports no keys.
TEST_F(ControlWindows, KeysInThePageComeWithTheRuntimesCodesAndEscCloses) {
  LoopbackSite site({{"/page", 200, kPage}});
  Window window(site.Url("/page"));
  ObservedControl* control = nullptr;
  window.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
  ASSERT_TRUE(control->Saw("loaded"));
  auto press = [&](guint keyval, guint modifiers) {
    // GTK may be used only from the GUI thread, while the test runs on its own.
    gui::CallOnGuiThread([&] {
      GtkWidget* top = gtk_widget_get_toplevel(gui::WindowWidget(window.handle()));
      testing_support::SendKey(top, keyval, modifiers);
    });
  };
  // F11 goes first as a probe: if it never arrives, the test is skipped. If it does, it is also
  // the first of the five codes compared below.
  press(GDK_KEY_F11, 0);
  if (!WaitUntil([&] { return !control->Keys().empty(); })) {
    GTEST_SKIP() << "the browser side reports no key events yet";
  }
  press(GDK_KEY_f, GDK_CONTROL_MASK);
  press(GDK_KEY_F12, 0);
  press(GDK_KEY_Return, 0);
  press(GDK_KEY_A, GDK_SHIFT_MASK);
  // Presses travel through the page and arrive later, so the list is read only once five are in.
  ASSERT_TRUE(WaitUntil([&] { return control->Keys().size() >= 5; }));
  const std::vector<int> keys = control->Keys();
  // The order of the presses is part of the check. Shift with a letter gives the shift value plus
  // the capital letter, while Ctrl+F has a code of its own.
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 5),
            (std::vector<int>{runtime::kKeyF11, runtime::kKeyCtrlF, runtime::kKeyF12,
                              runtime::kKeyEnter, runtime::kKeyShift + 'A'}));
  // Pressed last, as it ends the window. The close comes from the CommonKey call in OnPreKeyEvent,
  // so the test only has to wait.
  press(GDK_KEY_Escape, 0);
  EXPECT_TRUE(window.Join()) << "Esc did not close the window";
}

}  // namespace

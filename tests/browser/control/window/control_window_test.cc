// The control in a runtime window on a window thread, with a real browser from a loopback site:
// its events run on the window thread, the close handshake holds the window until the browser
// closed, and the browser follows its region.
#include "tests/support/control_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "browser/core/app.h"
#include "browser/core/command_line.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"
#include "tests/support/control_window.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/page_keys.h"
#include "tests/support/recording_control.h"
#include "tests/support/started_cef.h"

namespace {

using control_test::ControlWindow;
using control_test::SeenCall;
using testing_support::LoopbackSite;
using testing_support::WaitUntil;

class ControlWindows : public control_test::CefSuite<> {};

constexpr char kPage[] =
    "<html><head><title>Control page</title></head>"
    "<body style='background:#3366cc'><input id='field' autofocus></body></html>";
constexpr char kSlowPage[] =
    "<html><head><title>Slow</title></head><body>"
    "<img src='/slow.png'></body></html>";

// A raw key-down as OnPreKeyEvent saw it.
struct SeenKey {
  int code = 0;
  int state = 0;
  int thread = 0;
};

// What a control saw; it outlives the control, for what happened as its window closed.
class Sightings {
 public:
  std::vector<SeenCall> Seen() {
    std::scoped_lock lock(mutex_);
    return seen_;
  }
  std::vector<SeenKey> Keys() {
    std::scoped_lock lock(mutex_);
    return keys_;
  }
  void Note(std::string event) {
    std::scoped_lock lock(mutex_);
    seen_.push_back({std::move(event), runtime::ThreadNumber()});
  }
  void NoteKey(SeenKey key) {
    std::scoped_lock lock(mutex_);
    keys_.push_back(key);
  }

 private:
  std::mutex mutex_;
  std::vector<SeenCall> seen_;
  std::vector<SeenKey> keys_;
};

// The control with its defaults, noting which events ran on which thread.
class ObservedControl : public CEF_Class {
 public:
  std::shared_ptr<Sightings> sightings() const { return sightings_; }
  std::vector<SeenCall> Seen() { return sightings_->Seen(); }
  bool Saw(const std::string& event) {
    return WaitUntil([&] {
      for (const SeenCall& call : Seen()) {
        if (call.event == event) return true;
      }
      return false;
    });
  }
  std::vector<SeenKey> Keys() { return sightings_->Keys(); }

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
  void OnBeforeClose() override {
    CEF_Class::OnBeforeClose();
    Note("before close");
  }
  // As every window of the program: a raw key-down goes through CommonKey with flags 1.
  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override {
    std::int32_t answer = CEF_Class::OnPreKeyEvent(args);
    if (args.GetType() == 0) {
      sightings_->NoteKey({args.KeyCode(), args.KeyState(), runtime::ThreadNumber()});
      answer = CommonKey(args.KeyCode(), 1);
    }
    return answer;
  }

 private:
  void Note(std::string event) { sightings_->Note(std::move(event)); }
  std::shared_ptr<Sightings> sightings_ = std::make_shared<Sightings>();
};

using Window = ControlWindow<ObservedControl>;

// Where the browser's window is and where its region is, in screen coordinates.
struct Placement {
  RECT browser{};
  RECT region{};
};
Placement PlacementOf(Window& window) {
  Placement placement;
  window.Call([&](ObservedControl& control, runtime::Window& w) {
    GetWindowRect(w.ControlHandle(1), &placement.region);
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
  window.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->Saw("loaded")) << control->Seen().size();
  ASSERT_TRUE(control->Saw("title Control page"));
  ASSERT_TRUE(control->Saw("load end 200"));
  ASSERT_TRUE(control->Saw("address " + url));
  for (const SeenCall& call : control->Seen()) {
    EXPECT_EQ(call.thread, window.window_thread()) << call.event;
  }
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
    w.Post(runtime::kEventCloseWindow);
    EXPECT_EQ(c.IsClosing, 0);
  });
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
    ASSERT_TRUE(control->Saw("loading"));
    EXPECT_TRUE(loading.Close());
  }
  {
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
  ASSERT_TRUE(WaitUntil([&] {
    Placement p = PlacementOf(window);
    return Same(p.browser, p.region);
  })) << "the browser never covered its region";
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
  EXPECT_GT(moved.region.left, 4);
  char picture[] = "/tmp/orvalt-control-resize-XXXXXX.png";
  const int fd = mkstemps(picture, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  gui::Snapshot shot;
  WaitUntil([&] { return !(shot = gui::CaptureWindow(window.handle())).Empty(); });
  EXPECT_TRUE(shot.SavePng(picture));
  std::printf("picture of the resized window: %s\n", picture);
  EXPECT_TRUE(window.Close());
}

// Keys pressed in the page, once the page has the keyboard (as after the user's click), reach
// OnPreKeyEvent with the runtime's codes and key state, and Esc closes the window through the
// handshake.
TEST_F(ControlWindows, KeysInThePageComeWithTheRuntimesCodesAndEscCloses) {
  LoopbackSite site({{"/page", 200, kPage}});
  Window window(site.Url("/page"));
  ObservedControl* control = nullptr;
  window.Call([&](ObservedControl& c, runtime::Window&) { control = &c; });
  ASSERT_TRUE(control->Saw("loaded"));
  HWND browserWindow = nullptr;
  window.Call([&](ObservedControl& c, runtime::Window&) {
    browserWindow = reinterpret_cast<HWND>(c.Browser.load()->Get_Host()->Get_Window_Handle());
  });
  testing_support::PageKeys typing(browserWindow);
  ASSERT_TRUE(typing.focused());
  const struct {
    guint keyval;
    guint modifiers;
    int code;
    int state;  // the modifier and caps-lock bits of the key state
  } kKeys[] = {
      {GDK_KEY_f, GDK_CONTROL_MASK, runtime::kKeyCtrlF, runtime::kKeyControl},
      {GDK_KEY_F11, 0, runtime::kKeyF11, 0},
      {GDK_KEY_F12, 0, runtime::kKeyF12, 0},
      {GDK_KEY_Return, 0, runtime::kKeyEnter, 0},
      {GDK_KEY_A, GDK_SHIFT_MASK, runtime::kKeyShift + 'A', runtime::kKeyShift},
      {GDK_KEY_A, GDK_LOCK_MASK, 'A', runtime::kKeyStateCapsLock},
      {GDK_KEY_Z, GDK_SHIFT_MASK | GDK_CONTROL_MASK,
       runtime::kKeyShift + runtime::kKeyControl + 'Z', runtime::kKeyShift + runtime::kKeyControl}};
  for (const auto& key : kKeys) {
    SCOPED_TRACE(key.code);
    const std::size_t seen = control->Keys().size();
    typing.Press(key.keyval, key.modifiers);
    ASSERT_TRUE(WaitUntil([&] { return control->Keys().size() > seen; }));
    const SeenKey got = control->Keys()[seen];
    EXPECT_EQ(got.code, key.code);
    EXPECT_EQ(got.state & (runtime::kKeyModifiers | runtime::kKeyStateCapsLock), key.state);
    EXPECT_EQ(got.thread, window.window_thread());
  }
  std::shared_ptr<Sightings> sightings = control->sightings();
  EXPECT_FALSE(window.Finished());
  typing.Press(GDK_KEY_Escape);
  ASSERT_TRUE(window.Join()) << "Esc did not close the window";
  EXPECT_EQ(sightings->Keys().back().code, runtime::kKeyEsc);
  bool browserClosed = false;
  for (const SeenCall& call : sightings->Seen()) browserClosed |= call.event == "before close";
  EXPECT_TRUE(browserClosed) << "the window went before its browser closed";
}

}  // namespace

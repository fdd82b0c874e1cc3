// The control's marshalling, close handshake and defaults where they differ from the plain
// reading of the design: each case shows what would go wrong without the mend.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/runtime/key_codes.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window_definition.h"
#include "platform/win32/window_props.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/fake_cef.h"
#include "tests/support/recording_control.h"
#include "tests/support/running_window.h"

namespace {

using control_test::RecordingControl;
using core_test::FakeTable;
using testing_support::RunningWindow;

template <typename Args>
struct Tracked : Args {
  explicit Tracked(bool* gone) : gone(gone) {}
  ~Tracked() override { *gone = true; }
  bool* gone;
};

runtime::WindowDefinition WithRegion() {
  return {.caption = "Control",
          .at = {0, 0, 200, 120},
          .controls = {runtime::Region("?CEFCONTROL").At(4, 4, 190, 100)}};  // 1
}

bool Called(FakeTable<cef_browser_host_t>* host, const std::string& member,
            const std::vector<std::string>& args) {
  for (const core_test::FakeCall& call : host->Log()) {
    if (call.member == member && call.args == args) return true;
  }
  return false;
}

// A browser wrapper over a fake browser whose host is `host`.
struct FakeBrowser {
  explicit FakeBrowser(control_test::FakeCef& cef, bool popup = false)
      : host(cef.Make<cef_browser_host_t>()) {
    cef_browser_t* raw = cef.Browser(5, popup);
    FakeTable<cef_browser_t>::Of(raw)->Answer("get_host", static_cast<void*>(host));
    FakeTable<cef_browser_host_t>::Of(host)->refs = 1000;  // each Get_Host releases one
    browser.Adopt(raw);
  }
  FakeTable<cef_browser_host_t>* Host() { return FakeTable<cef_browser_host_t>::Of(host); }
  cef_browser_host_t* host;
  CEF_BrowserClass browser;
};

// A callback for a window that is gone (or never had a browser) answers CEF's default at once;
// its argument object goes, and a paused request goes on rather than waiting for ever.
TEST(ControlDelivery, ACallbackThatCannotReachTheWindowFreesItsObjectAndAnswersTheDefault) {
  RecordingControl control;  // no window: lHwnd is none
  bool gone = false;
  LRESULT result = -5;
  EXPECT_FALSE(control.Invoke(kCodeAddressChange,
                              new Tracked<CEF_EA_AddressChangeEventArgsClass>(&gone), result));
  EXPECT_TRUE(gone) << "an object never delivered leaked";
  EXPECT_EQ(result, -5);
  CEF_BrowserClass browser;
  CEF_FrameClass frame;
  CEF_RequestClass request;
  CEF_CallbackClass callback;
  EXPECT_EQ(control.on_before_resource_load(browser, frame, request, callback), RV_CONTINUE)
      << "answering 'continue later' left the request paused for ever";
  EXPECT_TRUE(control.Events().empty());
}

// Through the subclassed region: the event runs on the window thread; once Kill began nothing
// reaches the control any more, and the window's procedure and property are its own again.
TEST(ControlDelivery, EventsRunOnTheWindowThreadUntilKill) {
  RecordingControl control;
  int windowThread = 0;
  HWND region = nullptr;
  RunningWindow window(WithRegion, {}, [&](runtime::Window& w) {
    control.Init(1);
    windowThread = runtime::ThreadNumber();
    region = w.ControlHandle(1);
    control.lHwnd = region;
    control.UIThread = windowThread;
    control.SubclassWindow();
  });
  ASSERT_EQ(GetPropA(region, kClassAddressProperty), &control);
  LRESULT result = 0;
  EXPECT_TRUE(control.Invoke(kCodeSetFocus, new CEF_EA_SetFocusEventArgsClass(), result));
  EXPECT_EQ(result, 7);
  ASSERT_EQ(control.Calls().size(), 1u);
  EXPECT_EQ(control.Calls()[0].thread, windowThread);
  EXPECT_NE(windowThread, runtime::ThreadNumber());

  window.Call([&](runtime::Window&) { control.Kill(); });
  bool gone = false;
  result = -5;
  EXPECT_FALSE(control.Invoke(kCodeSetFocus, new Tracked<CEF_EA_SetFocusEventArgsClass>(&gone),
                              result));
  EXPECT_TRUE(gone);
  EXPECT_EQ(result, -5);
  EXPECT_EQ(control.Calls().size(), 1u) << "an event ran after Kill";
  EXPECT_EQ(GetPropA(region, kClassAddressProperty), nullptr);
}

// Addresses survive a 64-bit process: handles, procedures and the control's address are
// pointer-sized (the 32-bit fields of the original cut them).
TEST(ControlDelivery, HandlesProceduresAndResultsArePointerSized) {
  CEF_Class control;
  EXPECT_EQ(sizeof(control.lHwnd), sizeof(void*));
  EXPECT_EQ(sizeof(control.lOldWndProc), sizeof(void*));
  EXPECT_EQ(sizeof(LRESULT), sizeof(void*));
}

// A control whose window never got CEF started is never initialised: its destructor still lets
// the counted helpers go (they lived for ever before).
TEST(ControlLifetime, ANeverInitialisedControlReleasesItsHelpers) {
  CEF_ClientClass* client = nullptr;
  CEF_LifeSpanHandlerClass* lifeSpan = nullptr;
  {
    CEF_Class control;
    client = control.CefClient;
    lifeSpan = control.CefLifeSpanHandler;
    client->add_ref();
    lifeSpan->add_ref();
  }
  EXPECT_EQ(client->RefCount.load(), 1) << "only the test's reference is left";
  client->release();  // the client lets its adapters go
  EXPECT_EQ(lifeSpan->RefCount.load(), 1);
  lifeSpan->release();
}

// A close while the browser is being created waits for the browser and closes it (the window
// used to go at once, leaving the browser open and the late creation to a freed control).
TEST(ControlClose, ACloseDuringCreationWaitsForTheBrowserAndClosesIt) {
  control_test::FakeCef cef;
  FakeBrowser created(cef);
  RecordingControl control;
  control.CreatedBrowser = 1;
  EXPECT_EQ(control.TryClose(), 0) << "the window must stay until the browser has closed";
  EXPECT_EQ(control.IsClosing, 1);
  control.on_after_created(created.browser);
  EXPECT_EQ(control.Browser.load(), &created.browser);
  EXPECT_TRUE(Called(created.Host(), "close_browser", {"0"}));
}

// A page that stays when asked to close leaves no close behind, so its own window.close()
// later is refused as the application asked (before, it closed the window).
TEST(ControlClose, ACloseThePageRefusedIsOver) {
  control_test::FakeCef cef;
  FakeBrowser created(cef);
  CEF_Class control;
  control.CreatedBrowser = 1;
  control.Browser = &created.browser;
  EXPECT_EQ(control.TryClose(), 0);
  EXPECT_EQ(control.IsClosing, 1);
  LRESULT result = 0;
  control.TakeCallback(kCodeCloseCancelled, nullptr, result);
  EXPECT_EQ(control.IsClosing, 0);
  EXPECT_EQ(control.DoClose(), 1);
  EXPECT_EQ(control.IsClosing, 0) << "the page's own close would close the window";
  control.Browser = nullptr;
}

struct Bound {
  char url[255];
  char guard[8];
  char title[255];
  char titleGuard[8];
};

// The bound address and title get what fits their variables, cut on a character boundary (the
// whole 2048-byte address was copied over what followed them).
TEST(ControlWindow, BoundAddressAndTitleAreCutToTheirVariables) {
  Bound bound;
  std::memset(&bound, 'x', sizeof bound);
  CEF_Class control;
  RunningWindow window(
      WithRegion, [&](runtime::Window&) { return control.TakeEvent() != 0 ? 5 : 0; },
      [&](runtime::Window&) {
        control.Init(1);
        control._UrlAddress = runtime::Variable(bound.url);
        control._Title = runtime::Variable(bound.title);
      });
  std::string longText = "http://h/a";
  while (longText.size() < 2040) longText += "\xC3\xA9";  // é, two bytes
  window.Call([&](runtime::Window& w) {
    control.CurrentUrl = longText;
    control.CurrentTitle = longText;
    w.Post(AddressChangedEvent, 1);
    w.Post(TitleChangedEvent, 1);
  });
  window.Settle();
  EXPECT_EQ(std::string(bound.guard, 8), std::string(8, 'x'));
  EXPECT_EQ(std::string(bound.titleGuard, 8), std::string(8, 'x'));
  const std::string url(bound.url, sizeof bound.url);
  EXPECT_EQ(url.substr(0, 10), "http://h/a");
  // 10 + 2·122 = 254 bytes of text, then a blank: no half character.
  EXPECT_EQ(url.substr(254), " ");
  EXPECT_EQ(std::string(bound.title, 254), url.substr(0, 254));
}

// With popups not allowed, a page from elsewhere cannot bring a local address into the
// control; the program's own pages can.
TEST(ControlDefaults, ARemotePageCannotOpenALocalAddressInPlace) {
  struct Case {
    std::string opener, target;
    bool loads;
  };
  const Case cases[] = {
      {"https://remote.test/page", "file:///etc/passwd", false},
      {"http://remote.test/", "disk:///secret.txt", false},
      {"https://remote.test/", "mem://x/page", false},
      {"https://remote.test/", "gxlocal://x/page", false},
      {"https://remote.test/", "https://elsewhere.test/", true},
      {"disk:///start.htm", "file:///tmp/page.htm", true},
      {"data:text/html;base64,", "mem://x/page", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener + " -> " + c.target);
    RecordingControl control;
    control.CurrentUrl = c.opener;
    const std::u16string target(c.target.begin(), c.target.end());
    cef_string_t targetText = cef_test::S(target);
    CEF_EA_BeforePopupEventArgsClass args;
    args.Init(nullptr, nullptr, 1, &targetText, nullptr, 0, 1, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr);
    EXPECT_EQ(control.CEF_Class::OnBeforePopup(args), 1) << "CEF must not open the popup";
    EXPECT_EQ(control.Events().size(), c.loads ? 1u : 0u);
  }
}

// Continued says the credentials reached CEF: not when the callback could not take them.
TEST(ControlDefaults, CredentialsAreContinuedOnlyWhenTheyReachedCef) {
  CEF_AuthCallbackClass empty;
  CEF_EA_GetAuthCredentialsEventArgsClass unanswered;
  unanswered.Init(nullptr, nullptr, 0, nullptr, 80, nullptr, nullptr, &empty);
  unanswered.Cont("user", "password");
  EXPECT_EQ(unanswered.Continued, 0);

  control_test::FakeCef cef;
  CEF_AuthCallbackClass callback;
  callback.Adopt(cef.Make<cef_auth_callback_t>());
  CEF_EA_GetAuthCredentialsEventArgsClass answered;
  answered.Init(nullptr, nullptr, 0, nullptr, 80, nullptr, nullptr, &callback);
  answered.Cont("user  ", "secret ");
  EXPECT_EQ(answered.Continued, 1);
  const auto log = FakeTable<cef_auth_callback_t>::Of(callback.GetReference())->Log();
  cef_test::Release(static_cast<cef_auth_callback_t*>(callback.GetReference()));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().args, (std::vector<std::string>{"'user'", "'secret'"}));
}

// The queued headers apply to the control's own scripted request only, and a failed load of
// it leaves nothing pending (they went onto the next request of any kind).
TEST(ControlDefaults, QueuedHeadersGoOnlyOnTheControlsOwnRequest) {
  control_test::FakeCef cef;
  auto request = [&](const std::u16string& url, const std::u16string& method) {
    cef_request_t* raw = cef.Make<cef_request_t>();
    FakeTable<cef_request_t>::Of(raw)->Answer("get_url", url);
    FakeTable<cef_request_t>::Of(raw)->Answer("get_method", method);
    auto wrapper = std::make_unique<CEF_RequestClass>();
    wrapper->Init(raw);
    return wrapper;
  };
  RecordingControl control;
  control.MarkOwnPost("http://h/form", "POST");
  auto other = request(u"http://h/picture.png", u"GET");
  CEF_EA_BeforeResourceLoadEventArgsClass otherArgs;
  otherArgs.Init(nullptr, nullptr, other.get(), nullptr);
  control.CEF_Class::OnBeforeResourceLoad(otherArgs);
  EXPECT_TRUE(control.Events().empty());
  EXPECT_EQ(control._OwnPost, 1);

  auto own = request(u"http://h/form", u"POST");
  CEF_EA_BeforeResourceLoadEventArgsClass ownArgs;
  ownArgs.Init(nullptr, nullptr, own.get(), nullptr);
  control.CEF_Class::OnBeforeResourceLoad(ownArgs);
  EXPECT_EQ(control.Events(), (std::vector<std::string>{"UpdateHeaders"}));
  EXPECT_EQ(control._OwnPost, 0);

  control.MarkOwnPost("http://h/form", "POST");
  const std::u16string failed = u"http://h/form";
  cef_string_t failedText = cef_test::S(failed);
  CEF_EA_LoadErrorEventArgsClass error;
  error.Init(nullptr, nullptr, -105, nullptr, &failedText);
  control.CEF_Class::OnLoadError(error);
  EXPECT_EQ(control._OwnPost, 0);
}

// Key codes in the runtime's form: the virtual key plus shift, control and alt.
TEST(ControlKeys, KeyCodesAndStatesComeInTheRuntimesForm) {
  struct Case {
    int virtualKey;
    std::uint32_t modifiers;
    int runtimeState;
    int keyCode;
    int keyState;
  };
  const Case cases[] = {
      {'F', EVENTFLAG_CONTROL_DOWN, 0, runtime::kKeyCtrlF, 0x200},
      {0x7A, 0, 0, runtime::kKeyF11, 0},
      {0x7B, 0, 0, runtime::kKeyF12, 0},
      {0x0D, 0, 0, runtime::kKeyEnter, 0},
      {0x1B, 0, 0, runtime::kKeyEsc, 0},
      {'A', EVENTFLAG_SHIFT_DOWN, 0, 0x141, 0x100},
      {'A', EVENTFLAG_SHIFT_DOWN | EVENTFLAG_CONTROL_DOWN | EVENTFLAG_CAPS_LOCK_ON, 0x2000, 0x341,
       0x3300},
      {'B', EVENTFLAG_LEFT_MOUSE_BUTTON, 0, 'B', 0},
  };
  const int before = runtime::CurrentKeyState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.virtualKey);
    runtime::SetCurrentKeyState(c.runtimeState);
    cef_key_event_t event{};
    event.windows_key_code = c.virtualKey;
    event.modifiers = c.modifiers;
    CEF_EA_KeyEventArgsClass args;
    args.Init(nullptr, event, nullptr);
    EXPECT_EQ(args.KeyCode(), c.keyCode);
    EXPECT_EQ(args.KeyState(), c.keyState);
  }
  runtime::SetCurrentKeyState(before);
}

}  // namespace

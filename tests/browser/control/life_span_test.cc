// The life-span adapter: its browser list, the close calls routed only for listed browsers, the
// closing state, popups and their references, and a close that meets the window thread's Kill.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/debug_output.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_cef.h"
#include "tests/support/recorder.h"
#include "tests/support/wrapper_rows.h"

namespace {

using control_test::CallLog;
using control_test::FakeCef;
using control_test::Recorder;
using core_test::Str;

constexpr int kOwn = 1, kPopup = 2, kUnlisted = 9;

// A life-span adapter with handlers A (in the control's place) and B (in the client's), which
// CEF told of the control's browser and one popup.
struct LifeSpan {
  explicit LifeSpan(CallLog& log) : a("A", log), b("B", log), log(log) {
    adapter.AddHandler(&a);
    adapter.AddHandler(&b);
    Created(kOwn, false);
    Created(kPopup, true);
    log.Take();
  }
  void Created(int identifier, bool popup) {
    auto* t = table();
    t->on_after_created(t, cef.Browser(identifier, popup));
  }
  int DoClose(int identifier) {
    auto* t = table();
    return t->do_close(t, cef.Browser(identifier, identifier == kPopup));
  }
  void BeforeClose(int identifier) {
    auto* t = table();
    t->on_before_close(t, cef.Browser(identifier, identifier == kPopup));
  }
  cef_life_span_handler_t* table() { return adapter.GetReference(0); }

  FakeCef cef;
  Recorder a, b;
  CallLog& log;
  CEF_LifeSpanHandlerClass adapter;
};

TEST(LifeSpanDoClose, OnlyListedBrowsersAskHandlersAndAClosingControlClosesOnlyItsOwn) {
  const struct {
    const char* what;
    int browser;
    bool removed;  // A was removed first (the control's Kill)
    std::int32_t a, b;
    std::vector<std::string> asked;
    int cef;
  } rows[] = {
      {"own browser, A answers", kOwn, false, 1, 0, {"A"}, 1},
      {"own browser, B answers", kOwn, false, 0, 1, {"A", "B"}, 1},
      {"popup, both let CEF close it", kPopup, false, 0, 0, {"A", "B"}, 0},
      {"own browser of a closing control", kOwn, true, 0, 0, {}, 1},
      // A closing control answered 1 for its popups too, so CEF never closed their windows.
      {"popup of a closing control", kPopup, true, 0, 0, {"B"}, 0},
      {"a browser never created here", kUnlisted, false, 1, 1, {}, 0},
      {"a browser never created here, closing", kUnlisted, true, 1, 1, {}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CallLog log;
    LifeSpan life(log);
    life.a.Answer("do_close", row.a);
    life.b.Answer("do_close", row.b);
    if (row.removed) life.adapter.RemoveHandler(&life.a);
    EXPECT_EQ(life.adapter.GetIsClosing(), row.removed ? 1 : 0);
    EXPECT_EQ(life.DoClose(row.browser), row.cef);
    std::vector<std::string> expected;
    for (const std::string& tag : row.asked) expected.push_back(tag + " do_close");
    EXPECT_EQ(log.Take(), expected);
  }
}

TEST(LifeSpanBrowsers, EachBrowserIsListedFromCreationToCloseAndReleasedAfterTheHandlers) {
  CallLog log;
  LifeSpan life(log);
  life.Created(3, true);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"A on_after_created", "B on_after_created"}));
  EXPECT_EQ(life.adapter.BrowserCount(), 3u);
  // The listed wrappers keep CEF's reference of on_after_created; the close calls' go at once.
  EXPECT_EQ(life.cef.Held(), (std::vector<int>{1, 1, 1}));

  life.BeforeClose(kPopup);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"A on_before_close", "B on_before_close"}));
  EXPECT_EQ(life.adapter.BrowserCount(), 2u);
  EXPECT_EQ(life.cef.Held(), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(life.DoClose(kPopup), 0);  // no longer listed
  EXPECT_TRUE(log.Take().empty());

  life.BeforeClose(kUnlisted);
  EXPECT_TRUE(log.Take().empty());
  life.adapter.FreeBrowsers();
  life.cef.ExpectEachReleasedOnce();
}

TEST(LifeSpanBrowsers, ABrowserThatCannotBeWrappedIsReportedAndNotListed) {
  CallLog log;
  FakeCef cef;
  Recorder a("A", log);
  CEF_LifeSpanHandlerClass adapter;
  adapter.AddHandler(&a);
  auto* t = adapter.GetReference(0);
  DebugOutputCapture capture;
  t->on_after_created(t, cef.Make<cef_browser_t>(sizeof(cef_browser_t) + 8));
  EXPECT_EQ(adapter.ErrorCode(), -3);
  EXPECT_TRUE(capture.Contains("[CEF_LifeSpanHandlerClass.On_After_Created] -3"));
  EXPECT_EQ(adapter.BrowserCount(), 0u);
  EXPECT_TRUE(log.Take().empty());
  cef.ExpectEachReleasedOnce();
}

// Looks at what a popup's handlers get.
struct PopupInspector : Recorder {
  using Recorder::Recorder;
  std::int32_t on_before_popup(CEF_BrowserClass& browser, CEF_FrameClass& frame, int popup_id,
                               const cef_string_t* url, const cef_string_t* name,
                               cef_window_open_disposition_t disposition, int gesture,
                               const cef_popup_features_t* features, cef_window_info_t* window,
                               CEF_WrappedClientClass& client, cef_browser_settings_t* settings,
                               CEF_DictionaryValueClass& extra, int* noScript) override {
    seen.push_back(std::to_string(popup_id) + (client.IsInitialized() ? " client" : " no client") +
                   (extra.IsInitialized() ? " extra" : " no extra"));
    return Recorder::on_before_popup(browser, frame, popup_id, url, name, disposition, gesture,
                                     features, window, client, settings, extra, noScript);
  }
  std::vector<std::string> seen;
};

TEST(LifeSpanPopups, HandlersAreAskedForAListedParentAndTheOutParametersStayTheCallers) {
  CallLog log;
  FakeCef cef;
  PopupInspector a("A", log);
  Recorder b("B", log);
  a.Answer("on_before_popup", 0);
  b.Answer("on_before_popup", 1);
  CEF_ClientClass client;
  CEF_LifeSpanHandlerClass adapter;
  adapter.AddHandler(&a);
  adapter.AddHandler(&b);
  auto* t = adapter.GetReference(0);
  t->on_after_created(t, cef.Browser(kOwn));
  log.Take();

  cef_popup_features_t features{};
  cef_window_info_t window{};
  cef_browser_settings_t settings{};
  int noScript = 0;
  // As the WebKit layer calls it: the out-parameters hold references that it takes back after.
  auto popup = [&](int parent, cef_client_t* offered, cef_dictionary_value_t* extra) {
    cef_client_t* out = offered;
    cef_dictionary_value_t* extraOut = extra;
    int answer = t->on_before_popup(t, cef.Browser(parent), cef.Make<cef_frame_t>(), 7,
                                    Str("http://h/p"), Str(""), 0, 1, &features, &window, &out,
                                    &settings, &extraOut, &noScript);
    EXPECT_EQ(out, offered);  // never replaced
    EXPECT_EQ(extraOut, extra);
    if (out != nullptr) cef_test::Release(out);
    if (extraOut != nullptr) cef_test::Release(extraOut);
    return answer;
  };

  // Releasing the parent's client in the adapter as well released it twice: a window.open
  // took the control's own reference.
  EXPECT_EQ(popup(kOwn, client.GetReference(1), nullptr), 1);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"A on_before_popup", "B on_before_popup"}));
  EXPECT_EQ(client.RefCount, 1);

  EXPECT_EQ(popup(kOwn, client.GetReference(1), cef.Make<cef_dictionary_value_t>()), 1);
  EXPECT_EQ(client.RefCount, 1);

  // A client this library did not build cannot be wrapped.
  EXPECT_EQ(popup(kOwn, cef.Make<cef_client_t>(), nullptr), 1);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"7 client no extra", "7 client extra",
                                              "7 no client no extra"}));
  log.Take();

  EXPECT_EQ(popup(kUnlisted, client.GetReference(1), nullptr), 0);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(client.RefCount, 1);

  t->on_before_popup_aborted(t, cef.Browser(kOwn), 7);
  t->on_before_popup_aborted(t, cef.Browser(kUnlisted), 8);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"A on_before_popup_aborted",
                                                  "B on_before_popup_aborted"}));
  adapter.FreeBrowsers();
  cef.ExpectEachReleasedOnce();
}

// --- The close of the control's browser meets the window thread's Kill ---

std::atomic<int> handedOver{0};

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER) handedOver++;
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// In the control's place: hands on_before_close synchronously to the window thread.
struct HandingOver : Recorder {
  using Recorder::Recorder;
  void on_before_close(CEF_BrowserClass& browser) override {
    handing = true;
    SendMessageA(window.load(), WM_USER, 0, 0);
    Recorder::on_before_close(browser);
  }
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> handing{false};
};

// on_before_close held the adapter's lock while its handlers sent to the window thread, and
// the window thread, in Kill, waited for that lock in RemoveHandler without running the sent
// message: neither could go on. The lock is no longer held across the handlers, and removal
// waits for the close while running the window thread's sent messages.
TEST(LifeSpanClose, TheControlsCloseAndItsKillOnTheWindowThreadBothFinish) {
  CallLog log;
  FakeCef cef;
  HandingOver control("A", log);
  CEF_ClientClass client;
  CEF_LifeSpanHandlerClass adapter;
  adapter.AddHandler(&control);
  client.Set(adapter);
  auto* t = adapter.GetReference(0);
  t->on_after_created(t, cef.Browser(kOwn));
  log.Take();

  std::atomic<bool> removed{false};
  const int handedBefore = handedOver.load();
  std::thread windowThread([&] {
    static const WNDCLASSA kind{0, &CountingProc, "OrvaltLifeSpanKill"};
    RegisterClassA(&kind);
    control.window = CreateWindowExA(0, kind.lpszClassName, "", 0, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
    while (!control.handing.load()) std::this_thread::yield();  // the send is under way
    adapter.RemoveHandler(&control);                             // the control's Kill
    removed = true;
    DestroyWindow(control.window.load());
  });
  while (control.window.load() == nullptr) std::this_thread::yield();

  auto closing = std::async(std::launch::async, [&] { t->on_before_close(t, cef.Browser(kOwn)); });
  if (closing.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the close and the window thread wait for each other";
    std::abort();
  }
  windowThread.join();
  EXPECT_TRUE(removed.load());
  EXPECT_EQ(handedOver.load() - handedBefore, 1);
  EXPECT_EQ(log.Take(), std::vector<std::string>{"A on_before_close"});
  EXPECT_EQ(adapter.BrowserCount(), 0u);
  EXPECT_EQ(client.BrowserClosed(), 1);  // the client, second, was told too
  EXPECT_EQ(adapter.RefCount, 1);        // and let the adapter go
  cef.ExpectEachReleasedOnce();
}

}  // namespace

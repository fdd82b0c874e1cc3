// The adapters and the client against the real browser side over WebKit: a page in a region of
// a window reports its creation, load, address and title through the adapters; a page's
// window.open reaches the popup callbacks; closing the browser lets the client's adapters go.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "browser/control/client.h"
#include "browser/core/app.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/win32/windows.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/recorder.h"
#include "tests/support/started_cef.h"
#include "tests/support/window_thread.h"

namespace {

using control_test::CallLog;
using testing_support::LoopbackSite;
using testing_support::WaitUntil;
using testing_support::WindowThread;

std::string Text(const cef_string_t* text) {
  CEF_StringClass borrowed;
  borrowed.SetValue(text, Borrowed);
  return borrowed.GetValue();
}

// In the control's place: writes down what the page reported, with its texts.
class PageRecorder : public control_test::Recorder {
 public:
  explicit PageRecorder(CallLog& log) : Recorder("C", log) {}

  void on_after_created(CEF_BrowserClass& browser) override {
    bool popup = browser.Is_Popup() != 0;
    Add(popup ? "created popup" : "created");
    (popup ? popup_ : own_) = static_cast<cef_browser_t*>(browser.GetReference());
  }
  void on_load_end(CEF_BrowserClass&, CEF_FrameClass&, int status) override {
    Add("load_end " + std::to_string(status));
  }
  void on_address_change(CEF_BrowserClass&, CEF_FrameClass&, const cef_string_t* url) override {
    Add("address " + Text(url));
  }
  void on_title_change(CEF_BrowserClass& browser, const cef_string_t* title) override {
    Add(std::string(browser.Is_Popup() != 0 ? "popup title " : "title ") + Text(title));
  }
  std::int32_t on_before_popup(CEF_BrowserClass&, CEF_FrameClass&, int, const cef_string_t* url,
                               const cef_string_t*, cef_window_open_disposition_t, int,
                               const cef_popup_features_t*, cef_window_info_t*,
                               CEF_WrappedClientClass& client, cef_browser_settings_t*,
                               CEF_DictionaryValueClass&, int*) override {
    Add("before_popup " + Text(url) + (client.IsInitialized() ? " with client" : ""));
    return 0;
  }
  std::int32_t do_close(CEF_BrowserClass& browser) override {
    Add(browser.Is_Popup() != 0 ? "do_close popup" : "do_close");
    return 0;
  }
  void on_before_close(CEF_BrowserClass& browser) override {
    Add(browser.Is_Popup() != 0 ? "before_close popup" : "before_close");
  }

  bool Saw(const std::string& event) {
    return WaitUntil([&] {
      std::scoped_lock lock(mutex_);
      for (const std::string& e : events_) {
        if (e == event) return true;
      }
      return false;
    });
  }
  std::vector<std::string> Events() {
    std::scoped_lock lock(mutex_);
    return events_;
  }
  // New references to the control's own browser and its popup, as they were reported created.
  cef_browser_t* own() const { return own_.load(); }
  cef_browser_t* popup() const { return popup_.load(); }

 private:
  void Add(std::string event) {
    std::scoped_lock lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::mutex mutex_;
  std::vector<std::string> events_;
  std::atomic<cef_browser_t*> own_{nullptr};
  std::atomic<cef_browser_t*> popup_{nullptr};
};

// The adapters a control makes, each with its creator's reference and disposed on the last.
struct ControlAdapters {
  explicit ControlAdapters(PageRecorder& control) {
    lifeSpan->AddHandler(&control);
    load->AddHandler(&control);
    display->AddHandler(&control);
    request->AddHandler(&control);
    client->Set(*load);
    client->Set(*display);
    client->Set(*lifeSpan);
    client->Set(*request);
  }
  // As Kill: the control's handler off each adapter, then its references let go.
  void Kill(PageRecorder& control) {
    lifeSpan->RemoveHandler(&control);
    load->RemoveHandler(&control);
    display->RemoveHandler(&control);
    request->RemoveHandler(&control);
    for (CEF_BaseRefCountedClass* adapter : std::initializer_list<CEF_BaseRefCountedClass*>{
             client, lifeSpan, load, display, request}) {
      adapter->ReleaseAndDisposeWhenNoLongerReferenced();
    }
  }
  CEF_ClientClass* client = new CEF_ClientClass();
  CEF_LifeSpanHandlerClass* lifeSpan = new CEF_LifeSpanHandlerClass();
  CEF_LoadHandlerClass* load = new CEF_LoadHandlerClass();
  CEF_DisplayHandlerClass* display = new CEF_DisplayHandlerClass();
  CEF_RequestHandlerClass* request = new CEF_RequestHandlerClass();
};

class ControlOverWebKit : public control_test::CefSuite<> {
 protected:
  // A browser for `client` over a region of a new window of `owner`; the window's handle.
  static HWND CreateInRegion(WindowThread& owner, CEF_ClientClass& client, const std::string& url) {
    HWND top = nullptr;
    owner.Call([&] {
      LPCSTR name = testing_support::TestClass("OrvaltControlTop", &DefWindowProcA);
      top = CreateWindowExA(0, name, "Control test", WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                            nullptr, nullptr);
      cef_window_info_t info{};
      info.parent_window = reinterpret_cast<cef_window_handle_t>(top);
      info.x = 20;
      info.y = 40;
      info.width = 400;
      info.height = 300;
      info.style = WS_CHILD | WS_VISIBLE;
      CEF_StringClass address;
      address.SetValue(url, Corvex::kAnsi, -1);
      cef_browser_settings_t settings{};
      settings.size = sizeof(settings);
      EXPECT_EQ(
          cef_browser_host_create_browser(&info, client.GetReference(1), address.GetReference(),
                                          &settings, nullptr, nullptr),
          1);
    });
    return top;
  }

  // Asks the browser to close, as the control's CloseBrowser does.
  static void Close(cef_browser_t* browser) {
    ASSERT_NE(browser, nullptr);
    cef_browser_host_t* host = browser->get_host(browser);
    host->close_browser(host, 0);
    cef_test::Release(host);
  }
};

constexpr char kPage[] = "<html><head><title>Adapted page</title></head><body>Hi</body></html>";
constexpr char kOpener[] =
    "<html><head><title>Opener</title></head>"
    "<body><script>window.open('/popup', 'side', 'width=200,height=150');</script></body></html>";
constexpr char kPopup[] = "<html><head><title>Side window</title></head><body>Side</body></html>";

TEST_F(ControlOverWebKit, APagesEventsReachTheHandlerThroughTheAdapters) {
  LoopbackSite site({{"/page", 200, kPage}});
  const std::string url = site.Url("/page");
  CallLog log;
  PageRecorder control(log);
  ControlAdapters adapters(control);
  WindowThread owner;
  HWND top = CreateInRegion(owner, *adapters.client, url);

  ASSERT_TRUE(control.Saw("created"));
  ASSERT_TRUE(control.Saw("load_end 200"));
  ASSERT_TRUE(control.Saw("title Adapted page"));
  EXPECT_TRUE(control.Saw("address " + url));
  EXPECT_EQ(control.Events().front(), "created");

  // The close: the control lets CEF go on (0), the client answers that the window closes it.
  cef_browser_t* browser = control.own();
  ASSERT_NE(browser, nullptr);
  Close(browser);
  ASSERT_TRUE(control.Saw("do_close"));
  owner.Call([&] { DestroyWindow(top); });
  ASSERT_TRUE(control.Saw("before_close"));
  EXPECT_TRUE(WaitUntil([&] { return adapters.client->BrowserClosed() != 0; }));
  EXPECT_EQ(adapters.lifeSpan->BrowserCount(), 0u);
  cef_test::Release(browser);

  // The client holds no adapter now; once CEF let its own go, each has only the control's.
  EXPECT_TRUE(WaitUntil([&] {
    return adapters.load->RefCount == 1 && adapters.display->RefCount == 1 &&
           adapters.request->RefCount == 1 && adapters.lifeSpan->RefCount == 1 &&
           adapters.client->RefCount == 1;
  }));
  adapters.Kill(control);
}

TEST_F(ControlOverWebKit, APagesWindowOpenReachesThePopupCallbacks) {
  LoopbackSite site({{"/opener", 200, kOpener}, {"/popup", 200, kPopup}});
  CallLog log;
  PageRecorder control(log);
  ControlAdapters adapters(control);
  WindowThread owner;
  HWND top = CreateInRegion(owner, *adapters.client, site.Url("/opener"));

  ASSERT_TRUE(control.Saw("before_popup " + site.Url("/popup") + " with client"));
  ASSERT_TRUE(control.Saw("created popup"));
  ASSERT_TRUE(control.Saw("popup title Side window"));
  EXPECT_EQ(adapters.lifeSpan->BrowserCount(), 2u);

  // The popup closes as CEF closes it (both handlers answer 0); the adapters stay the client's.
  Close(control.popup());
  ASSERT_TRUE(control.Saw("do_close popup"));
  ASSERT_TRUE(control.Saw("before_close popup"));
  EXPECT_EQ(adapters.lifeSpan->BrowserCount(), 1u);
  EXPECT_EQ(adapters.client->BrowserClosed(), 0);

  owner.Call([&] { DestroyWindow(top); });
  ASSERT_TRUE(control.Saw("before_close"));
  EXPECT_EQ(adapters.client->BrowserClosed(), 1);
  cef_test::Release(control.own());
  cef_test::Release(control.popup());
  // The browser side took back the client it offered the popup: only the control's is left.
  EXPECT_TRUE(WaitUntil([&] { return adapters.client->RefCount == 1; }));
  adapters.Kill(control);
}

}  // namespace

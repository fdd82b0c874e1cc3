// Callbacks from four CEF threads while the window thread takes handlers off and lets adapters
// go, as the control's Kill does: no callback reaches a removed handler, no one waits for ever,
// every reference goes back (the sanitizer build checks the memory).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/sent_message_wait.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_cef.h"
#include "tests/support/recorder.h"

namespace {

using control_test::CallLog;

// Texts every thread passes (the records are only read).
const std::u16string kTitle = u"t", kUrl = u"http://h/f", kGet = u"GET";
const cef_string_t kTitleRecord = cef_test::S(kTitle), kUrlRecord = cef_test::S(kUrl),
                   kGetRecord = cef_test::S(kGet);

constexpr int kCefThreads = 4;
constexpr int kCycles = 1000;

std::atomic<int> handedOver{0};

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER) handedOver++;
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// A handler that hands each call synchronously to the window thread, as the control does, and
// counts a call that came after it was removed.
struct HandingOver : control_test::Recorder {
  HandingOver(CallLog& log, HWND window) : Recorder("H", log), window(window) {}
  std::int32_t Hand() {
    if (!alive.load()) late++;
    SendMessageA(window, WM_USER, 0, 0);
    return 0;
  }
  void on_load_end(CEF_BrowserClass&, CEF_FrameClass&, int) override { Hand(); }
  void on_title_change(CEF_BrowserClass&, const cef_string_t*) override { Hand(); }
  std::int32_t on_before_browse(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&, int,
                                int) override {
    return Hand();
  }
  std::int32_t on_before_resource_load(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                                       CEF_CallbackClass&) override {
    return Hand();
  }
  std::int32_t can_download(CEF_BrowserClass&, Corvex&, Corvex&) override { return Hand(); }
  std::int32_t do_close(CEF_BrowserClass&) override { return Hand(); }

  HWND window;
  std::atomic<bool> alive{true};
  static inline std::atomic<int> late{0};
};

// The counted objects one CEF thread passes: each call hands a new reference of its own.
struct Passed {
  template <typename T>
  T* Give(cef_test::CountingFake<T>& fake) {
    cef_test::AddRef(&fake.table);
    return &fake.table;
  }
  cef_test::CountingFake<cef_browser_t> browser;
  cef_test::CountingFake<cef_frame_t> frame;
  cef_test::CountingFake<cef_request_t> request;
  cef_test::CountingFake<cef_callback_t> callback;
};

// One round of what CEF asks of the client of a browser, from one thread.
void AskAsCef(cef_client_t* client, Passed& p) {
  if (auto* load = client->get_load_handler(client)) {
    load->on_load_end(load, p.Give(p.browser), p.Give(p.frame), 200);
    cef_test::Release(load);
  }
  if (auto* display = client->get_display_handler(client)) {
    display->on_title_change(display, p.Give(p.browser), &kTitleRecord);
    cef_test::Release(display);
  }
  if (auto* request = client->get_request_handler(client)) {
    request->on_before_browse(request, p.Give(p.browser), p.Give(p.frame), p.Give(p.request), 0,
                              0);
    if (auto* resources = request->get_resource_request_handler(
            request, p.Give(p.browser), p.Give(p.frame), p.Give(p.request), 0, 0, nullptr,
            nullptr)) {
      resources->on_before_resource_load(resources, p.Give(p.browser), p.Give(p.frame),
                                         p.Give(p.request), p.Give(p.callback));
      cef_test::Release(resources);
    }
    cef_test::Release(request);
  }
  if (auto* download = client->get_download_handler(client)) {
    download->can_download(download, p.Give(p.browser), &kUrlRecord, &kGetRecord);
    cef_test::Release(download);
  }
  if (auto* life = client->get_life_span_handler(client)) {
    life->do_close(life, p.Give(p.browser));
    cef_test::Release(life);
  }
}

TEST(AdapterStress, CallbacksFromFourThreadsWhileTheWindowThreadRemovesHandlers) {
  CallLog log;
  CEF_LoadHandlerClass load;
  CEF_DisplayHandlerClass display;
  CEF_ResourceRequestHandlerClass resources;
  CEF_RequestHandlerClass request;  // goes before the adapter it holds
  CEF_DownloadHandlerClass download;
  CEF_LifeSpanHandlerClass lifeSpan;
  CEF_ClientClass client;  // goes first, letting the adapters go
  client.Set(load);
  client.Set(display);
  client.Set(request);
  client.Set(download);
  client.Set(lifeSpan);
  request.SetResourceRequestHandler(resources);
  cef_test::CountingFake<cef_browser_t> listed;
  lifeSpan.GetReference(0)->on_after_created(lifeSpan.GetReference(0), &listed.table);

  std::atomic<bool> windowDone{false};
  std::atomic<int> asking{kCefThreads};
  std::atomic<int> ready{0};
  std::shared_ptr<SentMessageWait> windowWait;
  std::atomic<bool> waitReady{false};
  std::vector<std::unique_ptr<HandingOver>> handlers;  // kept, so a late call is counted

  std::thread windowThread([&] {
    static const WNDCLASSA kind{0, &CountingProc, "OrvaltAdapterStress"};
    RegisterClassA(&kind);
    HWND own = CreateWindowExA(0, kind.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    windowWait = std::make_shared<SentMessageWait>();
    waitReady = true;
    windowWait->Until([&] { return ready.load() == kCefThreads; });
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      HandingOver* handler = handlers.emplace_back(std::make_unique<HandingOver>(log, own)).get();
      load.AddHandler(handler);
      display.AddHandler(handler);
      request.AddHandler(handler);
      resources.AddHandler(handler);
      download.AddHandler(handler);
      lifeSpan.AddHandler(handler);
      int before = handedOver.load();
      MSG msg;
      for (int i = 0; i < 10000 && handedOver.load() == before; ++i) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
      }
      // As Kill: each handler off its adapter while callbacks may be handing calls over.
      lifeSpan.RemoveHandler(handler);
      load.RemoveHandler(handler);
      display.RemoveHandler(handler);
      request.RemoveHandler(handler);
      resources.RemoveHandler(handler);
      download.RemoveHandler(handler);
      handler->alive = false;
    }
    windowDone = true;
    windowWait->Until([&] { return asking.load() == 0; });
    DestroyWindow(own);
  });

  std::vector<std::unique_ptr<Passed>> passed;
  for (int t = 0; t < kCefThreads; ++t) passed.push_back(std::make_unique<Passed>());
  std::vector<std::thread> cefThreads;
  for (int t = 0; t < kCefThreads; ++t) {
    cefThreads.emplace_back([&, t] {
      while (!waitReady.load()) std::this_thread::yield();
      ready++;
      windowWait->Wake();
      cef_client_t* table = client.GetReference(0);
      for (int n = 0; n < 1000000 && !windowDone.load(); ++n) AskAsCef(table, *passed[t]);
      asking--;
      windowWait->Wake();
    });
  }
  for (auto& t : cefThreads) t.join();
  windowThread.join();

  EXPECT_EQ(HandingOver::late.load(), 0);
  EXPECT_GT(handedOver.load(), 0);
  for (const auto& p : passed) {
    EXPECT_EQ(p->browser.refs, 1);
    EXPECT_EQ(p->frame.refs, 1);
    EXPECT_EQ(p->request.refs, 1);
    EXPECT_EQ(p->callback.refs, 1);
  }
  // The creator's and the client's (the request adapter's for the resource-request adapter).
  EXPECT_EQ(load.RefCount, 2);
  EXPECT_EQ(resources.RefCount, 2);
  EXPECT_EQ(lifeSpan.RefCount, 2);
  lifeSpan.FreeBrowsers();
  EXPECT_EQ(listed.refs, 0);
}

// The client's getters read an adapter that its close was letting go, so a getter could hand
// CEF an adapter already destroyed. The getters and the letting go now take the same lock.
TEST(AdapterStress, ClientGettersWhileTheAdaptersAreLetGo) {
  CEF_ClientClass client;
  std::atomic<bool> done{false};
  std::atomic<int> handed{0};
  std::vector<std::thread> cefThreads;
  cef_client_t* table = client.GetReference(0);
  for (int t = 0; t < kCefThreads; ++t) {
    cefThreads.emplace_back([&] {
      cef_test::CountingFake<cef_browser_t> browser;
      cef_test::CountingFake<cef_frame_t> frame;
      for (int n = 0; n < 10000000 && !done.load(); ++n) {
        auto* load = table->get_load_handler(table);
        if (load == nullptr) continue;
        cef_test::AddRef(&browser.table);
        cef_test::AddRef(&frame.table);
        load->on_load_end(load, &browser.table, &frame.table, 200);
        cef_test::Release(load);  // may be the last reference: the adapter goes
        handed++;
      }
      EXPECT_EQ(browser.refs, 1);
      EXPECT_EQ(frame.refs, 1);
    });
  }
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    auto* adapter = new CEF_LoadHandlerClass();
    client.Set(*adapter);
    adapter->ReleaseAndDisposeWhenNoLongerReferenced();  // the client's is the only one left
    int before = handed.load();
    for (int i = 0; i < 100000 && handed.load() == before; ++i) std::this_thread::yield();
    client.Clear<cef_load_handler_t>();
  }
  done = true;
  for (auto& t : cefThreads) t.join();
  EXPECT_GT(handed.load(), 0);
}

}  // namespace

// The client: its getters hand CEF the adapters it holds, it lets them go when the control's own
// browser closes or when it goes itself, and it wraps as a popup's client.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/debug_output.h"
#include "tests/support/fake_cef.h"
#include "tests/support/recorder.h"

namespace {

using control_test::Adapters;
using control_test::CallLog;
using control_test::FakeCef;

// The client's getters, each with the adapter it should answer.
struct Getter {
  const char* member;
  std::function<void*(cef_client_t*)> get;
  std::function<CEF_BaseRefCountedClass&(Adapters&)> adapter;
};

#define GETTER(member, field)                                              \
  Getter {                                                                 \
    #member, [](cef_client_t* c) -> void* { return c->member(c); },        \
        [](Adapters& x) -> CEF_BaseRefCountedClass& { return x.field; }    \
  }

const std::vector<Getter> kGetters = {
    GETTER(get_life_span_handler, lifeSpan), GETTER(get_load_handler, load),
    GETTER(get_display_handler, display),    GETTER(get_request_handler, request),
    GETTER(get_focus_handler, focus),        GETTER(get_download_handler, download),
    GETTER(get_find_handler, find),          GETTER(get_context_menu_handler, contextMenu),
    GETTER(get_keyboard_handler, keyboard),
};

// The client of `x` holding every adapter of `x`, as the control sets it up.
void SetAll(Adapters& x, CEF_ClientClass& client) {
  client.Set(x.load);
  client.Set(x.display);
  client.Set(x.lifeSpan);
  client.Set(x.request);
  client.Set(x.focus);
  client.Set(x.download);
  client.Set(x.find);
  client.Set(x.contextMenu);
  client.Set(x.keyboard);
}

// The address of the adapter's own table, which follows its counting base.
void* TableOf(CEF_BaseRefCountedClass& adapter, Adapters& x) {
  if (&adapter == &x.lifeSpan) return x.lifeSpan.GetReference(0);
  if (&adapter == &x.load) return x.load.GetReference(0);
  if (&adapter == &x.display) return x.display.GetReference(0);
  if (&adapter == &x.request) return x.request.GetReference(0);
  if (&adapter == &x.focus) return x.focus.GetReference(0);
  if (&adapter == &x.download) return x.download.GetReference(0);
  if (&adapter == &x.find) return x.find.GetReference(0);
  if (&adapter == &x.contextMenu) return x.contextMenu.GetReference(0);
  return x.keyboard.GetReference(0);
}

TEST(ClientGetters, EachAnswerCarriesOneReferenceToTheHeldAdapter) {
  CallLog log;
  Adapters x(log);
  CEF_ClientClass client;
  SetAll(x, client);
  cef_client_t* table = client.GetReference(0);
  for (const Getter& getter : kGetters) {
    SCOPED_TRACE(getter.member);
    CEF_BaseRefCountedClass& adapter = getter.adapter(x);
    EXPECT_EQ(adapter.RefCount, 2);  // the creator's and the client's
    void* first = getter.get(table);
    void* second = getter.get(table);
    EXPECT_EQ(first, TableOf(adapter, x));
    EXPECT_EQ(second, first);
    EXPECT_EQ(adapter.RefCount, 4);
    cef_test::Release(first);
    cef_test::Release(second);
    EXPECT_EQ(adapter.RefCount, 2);
  }
}

// The nine adapters went back only through the own browser's on_before_close: a control that
// never had a browser (an empty start page, a refused creation, CEF not started) leaked them.
TEST(ClientAdapters, AClientThatGoesLetsItsAdaptersGo) {
  CallLog log;
  Adapters x(log);
  auto* client = new CEF_ClientClass();
  SetAll(x, *client);
  EXPECT_EQ(x.lifeSpan.Handlers.Count(), 3u);  // A, B and the client
  client->ReleaseAndDisposeWhenNoLongerReferenced();
  for (const Getter& getter : kGetters) {
    SCOPED_TRACE(getter.member);
    EXPECT_EQ(getter.adapter(x).RefCount, 1);
  }
  EXPECT_EQ(x.lifeSpan.Handlers.Count(), 2u);
}

// After the control's browser closed, a later browser on the same client would have got no
// handler at all; the client says so (BrowserClosed), and the control reports it on a new Load.
TEST(ClientAdapters, TheOwnBrowsersCloseLetsEveryAdapterGoAndAPopupsCloseNone) {
  CallLog log;
  FakeCef cef;
  Adapters x(log);
  CEF_ClientClass client;
  SetAll(x, client);
  auto* life = x.lifeSpan.GetReference(0);
  life->on_after_created(life, cef.Browser(1));
  life->on_after_created(life, cef.Browser(2, true));
  cef_client_t* table = client.GetReference(0);

  EXPECT_EQ(life->do_close(life, cef.Browser(2, true)), 0);  // A, B and the client answer 0
  life->on_before_close(life, cef.Browser(2, true));
  EXPECT_EQ(client.BrowserClosed(), 0);
  EXPECT_EQ(x.lifeSpan.GetIsClosing(), 0);
  for (const Getter& getter : kGetters) {
    void* handed = getter.get(table);
    EXPECT_NE(handed, nullptr) << getter.member;
    cef_test::Release(handed);
  }

  EXPECT_EQ(life->do_close(life, cef.Browser(1)), 1);  // the client's answer
  life->on_before_close(life, cef.Browser(1));
  EXPECT_EQ(client.BrowserClosed(), 1);
  EXPECT_EQ(x.lifeSpan.GetIsClosing(), 1);
  EXPECT_EQ(x.lifeSpan.Handlers.Count(), 2u);
  for (const Getter& getter : kGetters) {
    SCOPED_TRACE(getter.member);
    EXPECT_EQ(getter.get(table), nullptr);
    EXPECT_EQ(getter.adapter(x).RefCount, 1);
  }
  x.lifeSpan.FreeBrowsers();
  cef.ExpectEachReleasedOnce();
}

TEST(ClientAdapters, TheDeveloperToolsClientAnswersNoHandlerAndNoMessage) {
  FakeCef cef;
  CEF_ClientClass devTools;
  devTools.Init("CEFClientDevTools");
  cef_client_t* table = devTools.GetReference(0);
  for (const Getter& getter : kGetters) EXPECT_EQ(getter.get(table), nullptr) << getter.member;
  EXPECT_EQ(table->on_process_message_received(table, cef.Browser(1), cef.Make<cef_frame_t>(),
                                               PID_RENDERER, cef.Make<cef_process_message_t>()),
            0);
  cef.ExpectEachReleasedOnce();
}

TEST(WrappedClient, OnlyAClientOfThisLibraryIsWrapped) {
  FakeCef cef;
  CEF_ClientClass ours;
  CEF_WrappedClientClass wrapper;
  EXPECT_EQ(wrapper.Init(cef.Make<cef_client_t>()), 0);  // size word without the owner pointer
  EXPECT_EQ(wrapper.Init(ours.GetReference(1)), 1);
  EXPECT_EQ(ours.RefCount, 2);
  DebugOutputCapture capture;
  EXPECT_EQ(wrapper.Init(ours.GetReference(1)), 1);  // replaces, releasing the first
  EXPECT_TRUE(capture.Contains("[CEF_WrappedClientClass.Init] -113"));
  wrapper.Kill();
  EXPECT_EQ(ours.RefCount, 1);
  EXPECT_EQ(cef.Held(), std::vector<int>{1});  // the refused client is the caller's
}

}  // namespace

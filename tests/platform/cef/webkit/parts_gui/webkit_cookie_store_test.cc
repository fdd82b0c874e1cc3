/*
 * Checks that requests made outside any page share one cookie jar with a WebKit web context. A
 * cookie is put into the context's cookie manager, a RequestRunner using a WebKitCookieStore over
 * that manager fetches from a loopback server, and the manager is then read back. WebKit's objects
 * are used on the GUI thread, while the runner's answer arrives on a separate main context that
 * the test turns itself.
 */
#include "platform/cef/webkit/webkit_cookie_store.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/cef/webkit/request_runner.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/loopback_server.h"

namespace {

using cef_webkit::RequestAnswer;

// Runs `start(done)` on the GUI thread and waits there for WebKit to call `done`.
template <typename Start>
void OnGuiAndWait(Start start) {
  // WebKit's callback is delivered by the main context iterated here, so blocking without
  // iterating would keep it from arriving. It also runs on this same thread, which is why a plain
  // bool is enough for `done`.
  gui::CallOnGuiThread([&] {
    bool done = false;
    start([&] { done = true; });
    const gint64 deadline = g_get_monotonic_time() + 20 * G_TIME_SPAN_SECOND;
    while (!done && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  });
}

TEST(WebKitCookieStore, ScriptedRequestsShareTheCookiesOfTheWebContext) {
  LoopbackServer server;
  WebKitWebContext* context = nullptr;
  WebKitCookieManager* manager = nullptr;
  std::unique_ptr<cef_webkit::WebKitCookieStore> store;
  gui::CallOnGuiThread([&] {
    // Ephemeral data stays in memory, so no cookie from an earlier run can turn up. The web
    // context keeps its own reference, and the manager belongs to the context, so it is not
    // unreferenced separately.
    g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new_ephemeral();
    context = webkit_web_context_new_with_website_data_manager(data);
    manager = webkit_web_context_get_cookie_manager(context);
    store = std::make_unique<cef_webkit::WebKitCookieStore>(manager);
  });
  // A C callback gets one bare pointer, so the function travels in a heap object that the callback
  // takes over and frees.
  struct Wait {
    std::function<void()> done;
  };
  OnGuiAndWait([&](auto done) {
    // A maximum age of -1 makes it a session cookie.
    g_autoptr(SoupCookie) cookie = soup_cookie_new("page", "p1", "127.0.0.1", "/", -1);
    webkit_cookie_manager_add_cookie(
        manager, cookie, nullptr,
        [](GObject*, GAsyncResult*, gpointer wait) {
          std::unique_ptr<Wait>(static_cast<Wait*>(wait))->done();
        },
        new Wait{done});
  });

  GMainContext* reply = g_main_context_new();
  std::optional<RequestAnswer> answer;
  {
    // The inner scope destroys the runner before the context it replies on is released.
    cef_webkit::RequestRunnerOptions options;
    options.cookies = store.get();
    cef_webkit::RequestRunner runner(options);
    cef_webkit::PlannedRequest request;
    request.url = server.Url("/echo");
    runner.Start(request, reply, [&](RequestAnswer a) { answer = std::move(a); });
    const gint64 deadline = g_get_monotonic_time() + 20 * G_TIME_SPAN_SECOND;
    // Iterating without blocking keeps the deadline effective even when nothing arrives.
    while (!answer && g_get_monotonic_time() < deadline) {
      if (!g_main_context_iteration(reply, FALSE)) g_usleep(1000);
    }
  }
  g_main_context_unref(reply);
  ASSERT_TRUE(answer.has_value());
  ASSERT_EQ(answer->status, 200) << answer->error_text;
  ASSERT_EQ(server.Received().size(), 1u);
  EXPECT_EQ(server.Received()[0].Header("Cookie"), "page=p1");

  // The cookie the answer set is the pages' now.
  std::string seen;
  OnGuiAndWait([&](auto done) {
    struct Read {
      std::string* seen;
      std::function<void()> done;
    };
    webkit_cookie_manager_get_cookies(
        manager, server.Url("/").c_str(), nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Read> read(static_cast<Read*>(data));
          GList* cookies = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source),
                                                                    result, nullptr);
          for (GList* item = cookies; item != nullptr; item = item->next) {
            auto* cookie = static_cast<SoupCookie*>(item->data);
            *read->seen += std::string(soup_cookie_get_name(cookie)) + "=" +
                           soup_cookie_get_value(cookie) + ";";
          }
          // The finish call hands over both the list and its cookies, so both are freed.
          g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
          read->done();
        },
        new Read{&seen, done});
  });
  EXPECT_NE(seen.find("served=yes;"), std::string::npos) << seen;
  EXPECT_NE(seen.find("page=p1;"), std::string::npos) << seen;

  // The store goes first, because the manager it was built on belongs to the context.
  gui::CallOnGuiThread([&] {
    store.reset();
    g_object_unref(context);
  });
}

}  // namespace

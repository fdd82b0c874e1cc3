/*
 * Sends built requests from a real browser to a loopback server and compares three views of each:
 * what the server received, what the resource handler saw before sending, and what the client
 * logged. BuildRequest makes the request and LoadRequest hands it to the main frame inside Settle.
 * The before_load hook of NetworkHandlers then decides whether a request goes on, is cancelled or
 * waits for its callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_server.h"
#include "tests/support/network_handlers.h"

namespace webkit_test {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Returns a request with one reference, which load_request takes over under the CEF C API's rule
// for object arguments; that is why the callers never release it. A null body leaves out the post
// data, while an empty string still creates it with one element of zero bytes.
cef_request_t* BuildRequest(const std::string& url, const std::string& method,
                            const Headers& headers, const std::string* body) {
  cef_request_t* request = cef_request_create();
  const std::u16string url16 = Wide(url), method16 = Wide(method);
  cef_string_t url_arg = Text(url16), method_arg = Text(method16);
  request->set_url(request, &url_arg);
  request->set_method(request, &method_arg);
  // In CEF this flag lets cookies go out with the request and be saved from the response, which
  // the cookie checks rely on.
  request->set_flags(request, UR_FLAG_ALLOW_STORED_CREDENTIALS);
  cef_string_multimap_t map = cef_string_multimap_alloc();
  for (const auto& [name, value] : headers) {
    const std::u16string n = Wide(name), v = Wide(value);
    cef_string_t n_arg = Text(n), v_arg = Text(v);
    cef_string_multimap_append(map, &n_arg, &v_arg);
  }
  request->set_header_map(request, map);
  cef_string_multimap_free(map);
  if (body != nullptr) {
    cef_post_data_t* post = cef_post_data_create();
    cef_post_data_element_t* element = cef_post_data_element_create();
    element->set_to_bytes(element, body->size(), body->data());
    // add_element and set_post_data take over the references passed to them, so neither object is
    // released here.
    post->add_element(post, element);
    request->set_post_data(request, post);
  }
  return request;
}

// The callers check the logs straight after this returns, so they count on Settle to wait until
// the load is over.
void LoadRequest(LoadedBrowser& loaded, cef_request_t* request) {
  loaded.Settle([&](cef_browser_t* browser) {
    cef_frame_t* frame = browser->get_main_frame(browser);
    frame->load_request(frame, request);
    cef_test::Release(frame);
  });
}

struct SendCase {
  const char* method;
  const char* body;  // NULL: no post data
};

TEST_F(BrowserSide, LoadedRequestsReachTheServerExactlyAsBuilt) {
  const SendCase cases[] = {
      {"GET", nullptr},
      {"POST", "fromdate=2020%2F03%2F01&productname=a%20b"},
      {"PUT", "a%20b"},
      {"DELETE", "gone=1"},
      {"POST", ""},  // an empty body is still a body
  };
  LoopbackServer server;
  TestClient client;
  NetworkHandlers network(client);
  LoadedBrowser loaded(client, "about:blank");
  const Headers headers = {{"X-Test", "one two"},
                           {"Content-Type", "application/x-www-form-urlencoded"},
                           {"Cookie", "STATE=Locked;COLOR=Blue;"}};
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string body = c.body != nullptr ? c.body : "";
    // Taken before the load, so that received + 1 catches both a request that never arrived and
    // one sent twice.
    const std::size_t received = server.Received().size();
    // The method in the query gives the handler's log a key to look up; the two POST rows share
    // one, and LastSeen picks the newer.
    const std::string url = server.Url("/echo?") + c.method;
    // GET and the empty POST both expect an empty body at the server; only this pointer tells them
    // apart.
    LoadRequest(loaded, BuildRequest(url, c.method, headers, c.body != nullptr ? &body : nullptr));
    ASSERT_EQ(server.Received().size(), received + 1) << client.log.Describe();
    const ReceivedRequest got = server.Received().back();
    EXPECT_EQ(got.method, c.method);
    EXPECT_EQ(got.body, body);
    EXPECT_EQ(got.Header("X-Test"), "one two");
    const std::string cookies = got.Header("Cookie");
    EXPECT_NE(cookies.find("STATE=Locked"), std::string::npos) << cookies;
    EXPECT_NE(cookies.find("COLOR=Blue"), std::string::npos) << cookies;
    // The first request goes out before the server has set a cookie. From the second on, the
    // stored cookie must travel beside the two from the request's own header.
    if (received > 0) {
      EXPECT_NE(cookies.find("served=yes"), std::string::npos)
          << "the cookie the server set reaches the browser's cookies: " << cookies;
    }
    EXPECT_EQ(client.log.Last("load_end").value, 200);
    cef_frame_t* frame = loaded.browser()->get_main_frame(loaded.browser());
    EXPECT_EQ(cef_test::Take(frame->get_url(frame)), Wide(url)) << "shown under its address";
    cef_test::Release(frame);
    const SeenRequest seen = network.LastSeen(std::string("/echo?") + c.method);
    EXPECT_EQ(seen.method, c.method) << "the handler saw it before it left";
    EXPECT_EQ(seen.body, body);
    EXPECT_FALSE(seen.on_gui_thread);
  }
}

TEST_F(BrowserSide, TheHandlerChangesCancelsOrHoldsALoadedRequest) {
  LoopbackServer server;
  TestClient client;
  NetworkHandlers network(client);
  LoadedBrowser loaded(client, "about:blank");

  network.before_load = [](cef_request_t* request, cef_callback_t*) {
    const std::u16string name = u"X-Added", value = u"by the handler";
    cef_string_t n = Text(name), v = Text(value);
    request->set_header_by_name(request, &n, &v, 1);
    return RV_CONTINUE;
  };
  LoadRequest(loaded, BuildRequest(server.Url("/echo"), "GET", {}, nullptr));
  ASSERT_EQ(server.Received().size(), 1u);
  EXPECT_EQ(server.Received().back().Header("X-Added"), "by the handler");

  network.before_load = [](cef_request_t*, cef_callback_t*) { return RV_CANCEL; };
  LoadRequest(loaded, BuildRequest(server.Url("/echo"), "POST", {}, nullptr));
  // The count stays at the 1 left by the first load.
  EXPECT_EQ(server.Received().size(), 1u) << "a cancelled request does not leave";
  EXPECT_EQ(client.log.Last("load_error").value, ERR_ABORTED);

  std::thread later;
  network.before_load = [&](cef_request_t*, cef_callback_t* callback) {
    // The callback is used after the handler has returned, so the thread needs its own reference,
    // released once it has continued the request.
    cef_test::AddRef(callback);
    later = std::thread([callback] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      callback->cont(callback);
      cef_test::Release(callback);
    });
    return RV_CONTINUE_ASYNC;
  };
  LoadRequest(loaded, BuildRequest(server.Url("/echo"), "PUT", {}, nullptr));
  // Joining here means the thread's reference is gone before the references are counted below.
  later.join();
  EXPECT_EQ(server.Received().size(), 2u) << "a held request leaves when continued";
  EXPECT_EQ(client.log.Last("resource_complete").value, 200);
  // The hook refers to the local thread object, which is destroyed before the handlers are.
  network.before_load = nullptr;
  // The one remaining reference is the test's own; the others may be dropped shortly after the
  // load ends, hence the wait.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return network.resources.refs == 1; }))
      << "every reference the layer took went back";
}

}  // namespace
}  // namespace webkit_test

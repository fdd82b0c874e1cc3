#include "platform/cef/webkit/resource_requests.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_thread.h"
#include "platform/cef/webkit/answer_once.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/cef_text.h"
#include "platform/cef/webkit/header_maps.h"
#include "platform/cef/webkit/load_errors.h"
#include "platform/cef/webkit/page_request.h"
#include "platform/cef/webkit/planned_request.h"
#include "platform/cef/webkit/posted_work.h"
#include "platform/cef/webkit/resource_request_handler.h"
#include "platform/cef/webkit/resource_response.h"
#include "platform/cef/webkit/text.h"
#include "platform/glib/ref.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

namespace messages = cef_page_messages;
using Headers = std::vector<std::pair<std::string, std::string>>;

constexpr char kRequestsKey[] = "orvalt-requests";
constexpr char kWatchKey[] = "orvalt-resource";
// Requests the resource events have not claimed yet, at most (older ones are forgotten).
constexpr std::size_t kMaxUnclaimed = 256;

// A request of the page the handler was asked about, until its resource turns up.
struct Asked {
  std::string url;
  cef_impl::Ref<cef_request_t> request;
  cef_impl::Ref<cef_resource_request_handler_t> handler;
};

// The layer's own answer the view is about to show (own_requests.h): WebKit asks the page side
// and tells the resource events about its load too, which the handler already heard of.
struct Shown {
  std::string url;
  std::chrono::steady_clock::time_point until;
  bool asked = false;     // the page side's request hook asked about it
  bool started = false;   // its resource's load started
};
// A shown answer is looked for this long at most.
constexpr std::chrono::seconds kShownFor{5};

// What a view keeps of its page's requests; owned by the web view.
struct ViewRequests {
  std::deque<Asked> unclaimed;
  std::optional<Shown> shown;
};

ViewRequests& RequestsOf(WebKitWebView* view) {
  auto* requests = static_cast<ViewRequests*>(g_object_get_data(G_OBJECT(view), kRequestsKey));
  if (requests == nullptr) {
    requests = new ViewRequests();
    g_object_set_data_full(G_OBJECT(view), kRequestsKey, requests,
                           [](gpointer data) { delete static_cast<ViewRequests*>(data); });
  }
  return *requests;
}

std::optional<Asked> Claim(WebKitWebView* view, std::string_view url) {
  std::deque<Asked>& unclaimed = RequestsOf(view).unclaimed;
  auto found = std::find_if(unclaimed.begin(), unclaimed.end(),
                            [&](const Asked& a) { return a.url == url; });
  if (found == unclaimed.end()) return std::nullopt;
  Asked asked = std::move(*found);
  unclaimed.erase(found);
  return asked;
}

// Whether `url` is the answer being shown, for one of its two steps (each is taken once).
bool TakeShown(WebKitWebView* view, std::string_view url, bool Shown::*step) {
  std::optional<Shown>& shown = RequestsOf(view).shown;
  if (!shown || shown->url != url || (*shown).*step ||
      std::chrono::steady_clock::now() > shown->until)
    return false;
  (*shown).*step = true;
  if (shown->asked && shown->started) shown.reset();
  return true;
}

bool IsNavigation(WebKitWebView* view, const std::string& url) {
  const char* shown = webkit_web_view_get_uri(view);
  return webkit_web_view_is_loading(view) && shown != nullptr && url == shown;
}

// Runs the GUI thread's loop until `done` holds or the time is up; answers `done`.
bool WaitOnLoop(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  return done();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return text;
}

// The values of each header name (compared without case), with the name as first given.
std::map<std::string, std::pair<std::string, std::vector<std::string>>> ByName(
    const Headers& headers) {
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> named;
  for (const auto& [name, value] : headers) {
    auto& entry = named[Lower(name)];
    if (entry.first.empty()) entry.first = name;
    entry.second.push_back(value);
  }
  return named;
}

std::string Joined(const std::vector<std::string>& values, const char* separator) {
  std::string joined;
  for (const std::string& value : values) {
    if (!joined.empty()) joined += separator;
    joined += value;
  }
  return joined;
}

// Puts the "name=value" pairs of a Cookie header into the cookie manager for `url`, as cookies
// of the session for its host, and waits (bounded) until they are there.
void StoreCookies(WebKitWebView* view, const std::string& url, const std::string& header,
                  std::chrono::milliseconds limit) {
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  const char* host = uri != nullptr ? g_uri_get_host(uri) : nullptr;
  if (host == nullptr) {
    if (uri != nullptr) g_uri_unref(uri);
    return;
  }
  WebKitCookieManager* manager = webkit_website_data_manager_get_cookie_manager(
      webkit_web_view_get_website_data_manager(view));
  auto outstanding = std::make_shared<int>(0);
  std::string_view rest = header;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    std::string_view pair = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    const std::size_t equals = pair.find('=');
    if (pair.empty() || equals == 0 || equals == std::string_view::npos) continue;
    const std::string name(pair.substr(0, equals));
    const std::string value(pair.substr(equals + 1));
    SoupCookie* cookie = soup_cookie_new(name.c_str(), value.c_str(), host, "/", -1);
    ++*outstanding;
    webkit_cookie_manager_add_cookie(
        manager, cookie, nullptr,
        [](GObject* from, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::shared_ptr<int>> left(static_cast<std::shared_ptr<int>*>(data));
          webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(from), result, nullptr);
          --**left;
        },
        new std::shared_ptr<int>(outstanding));
    soup_cookie_free(cookie);
  }
  g_uri_unref(uri);
  WaitOnLoop([&] { return *outstanding == 0; }, limit);
}

// What the handler changed of the request, as the page side applies it.
messages::RequestAnswer ChangesOf(WebKitWebView* view, const messages::RequestQuery& query,
                                  cef_request_t* request, std::chrono::milliseconds limit) {
  messages::RequestAnswer answer;
  const PlannedRequest now = PlanRequest(request);
  // What the page side would refuse (and the request wait for nothing) is left out.
  if (!now.url.empty() && now.url != query.url && IsHeaderValue(now.url)) answer.url = now.url;
  const auto before = ByName(query.headers);
  const auto after = ByName(now.headers);
  for (const auto& [key, entry] : after) {
    auto was = before.find(key);
    if (was != before.end() && was->second.second == entry.second) continue;
    if (key == "cookie") {
      StoreCookies(view, now.url.empty() ? query.url : now.url, Joined(entry.second, "; "), limit);
      continue;
    }
    const std::string value = Joined(entry.second, ", ");
    if (IsHeaderName(entry.first) && IsHeaderValue(value))
      answer.set_headers.emplace_back(entry.first, value);
  }
  for (const auto& [key, entry] : before) {
    if (after.find(key) == after.end() && IsHeaderName(entry.first))
      answer.remove_headers.push_back(entry.first);
  }
  return answer;
}

// The handler's answer to one page request: asked on the IO thread, read on the GUI thread once
// `step` is kAnswered.
enum Step { kAsking, kAnswered };

struct Asking {
  cef_impl::Ref<cef_request_t> request;
  cef_impl::Ref<cef_resource_request_handler_t> handler;
  bool cancelled = false;
  std::atomic<int> step{kAsking};

  void Answer(bool cancel) {
    cancelled = cancel;
    step.store(kAnswered, std::memory_order_release);
    gui::PostToGuiThread([] {});  // wakes the loop that waits
  }
};

// IO thread: on_before_resource_load, answered at once or later through its callback (a
// callback released unanswered cancels).
void AskHandler(const std::shared_ptr<Asking>& asking, const RequestScope& scope,
                bool navigation) {
  asking->handler = ResourceRequestHandlerFor(scope, asking->request.get(), navigation);
  cef_resource_request_handler_t* h = asking->handler.get();
  if (h == nullptr || h->on_before_resource_load == nullptr) {
    asking->Answer(false);
    return;
  }
  auto callback = cef_impl::Ref<cef_callback_t>::Adopt(AnswerOnce<cef_callback_t>::Make(
      [asking](std::optional<bool> go_on) { asking->Answer(!go_on.has_value()); }));
  cef_callback_t* c = callback.get();
  const cef_return_value_t returned = h->on_before_resource_load(
      h, Give<cef_browser_t>{scope.browser.get()}, Give<cef_frame_t>{scope.frame.get()},
      Give<cef_request_t>{asking->request.get()}, Give<cef_callback_t>{c});
  if (returned == RV_CONTINUE_ASYNC) return;
  // Answered now: the callback has nothing more to say.
  if (returned == RV_CONTINUE) {
    c->cont(c);
  } else {
    c->cancel(c);
  }
}

}  // namespace

messages::RequestAnswer AnswerPageRequest(int browser, const messages::RequestQuery& query) {
  win32::CheckThread(gui::GuiThreadChecker());
  BrowserView* view = FindView(browser);
  if (view == nullptr) return {};
  WebKitWebView* web_view = view->web_view();
  if (TakeShown(web_view, query.url, &Shown::asked)) return {};
  // The loop runs while the handler is asked: the view (and the channel asking) stay until the
  // answer is made.
  auto keep = glib::Ref<WebKitWebView>::Share(web_view);
  const bool navigation = !query.redirect && IsNavigation(web_view, query.url);
  RequestFacts facts;
  facts.url = query.url;
  facts.method = query.method;
  facts.headers = query.headers;
  facts.body = query.body;
  facts.type = navigation ? RT_MAIN_FRAME : RT_SUB_RESOURCE;
  facts.read_only = false;
  auto asking = std::make_shared<Asking>();
  asking->request = MakeRequest(facts);
  const RequestScope scope = ScopeOf(*view);
  const auto limit = std::chrono::milliseconds(kRequestHookTimeoutMs - kRequestHookMarginMs);
  const auto end = std::chrono::steady_clock::now() + limit;
  if (!PostWork(TID_IO, [asking, scope, navigation] { AskHandler(asking, scope, navigation); }))
    return {};
  // Not answered in time: the page's request goes on as it was.
  if (!WaitOnLoop([&] { return asking->step.load(std::memory_order_acquire) == kAnswered; },
                  limit))
    return {};
  std::deque<Asked>& unclaimed = RequestsOf(web_view).unclaimed;
  unclaimed.push_back({query.url, asking->request, asking->handler});
  if (unclaimed.size() > kMaxUnclaimed) unclaimed.pop_front();
  if (asking->cancelled) {
    messages::RequestAnswer answer;
    answer.cancel = true;
    return answer;
  }
  if (FindView(browser) == nullptr) return {};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      end - std::chrono::steady_clock::now());
  return ChangesOf(web_view, query, asking->request.get(),
                   std::max(left, std::chrono::milliseconds(0)));
}

void ExpectShownAnswer(WebKitWebView* view, std::string url) {
  win32::CheckThread(gui::GuiThreadChecker());
  RequestsOf(view).shown =
      Shown{std::move(url), std::chrono::steady_clock::now() + kShownFor, false, false};
}

namespace {

// A resource of the page whose load the handler hears of; owned by WebKit's resource object.
struct Watch {
  int browser = 0;
  RequestScope scope;
  cef_impl::Ref<cef_request_t> request;
  cef_impl::Ref<cef_resource_request_handler_t> handler;
  bool told_response = false;
};

Watch& WatchOf(gpointer data) { return *static_cast<Watch*>(data); }

void ResponseCame(WebKitWebResource* resource, GParamSpec*, gpointer data) {
  Watch& watch = WatchOf(data);
  WebKitURIResponse* response = webkit_web_resource_get_response(resource);
  cef_resource_request_handler_t* h = watch.handler.get();
  if (response == nullptr || watch.told_response || h == nullptr ||
      h->on_resource_response == nullptr)
    return;
  watch.told_response = true;
  cef_impl::Ref<cef_response_t> told = ResponseOf(response);
  // WebKit cannot send it again: the answer is not used.
  h->on_resource_response(h, Give<cef_browser_t>{watch.scope.browser.get()},
                          Give<cef_frame_t>{watch.scope.frame.get()},
                          Give<cef_request_t>{watch.request.get()},
                          Give<cef_response_t>{told.get()});
}

void SentRequest(WebKitWebResource*, WebKitURIRequest* request, WebKitURIResponse* redirected,
                 gpointer data) {
  Watch& watch = WatchOf(data);
  cef_resource_request_handler_t* h = watch.handler.get();
  if (redirected == nullptr || h == nullptr || h->on_resource_redirect == nullptr) return;
  cef_impl::Ref<cef_response_t> told = ResponseOf(redirected);
  const std::u16string next = Utf16(webkit_uri_request_get_uri(request));
  cef_string_t new_url{};
  cef_string_utf16_set(next.data(), next.size(), &new_url, 1);
  // WebKit goes to the address it has: a new one set here is not taken.
  h->on_resource_redirect(h, Give<cef_browser_t>{watch.scope.browser.get()},
                          Give<cef_frame_t>{watch.scope.frame.get()},
                          Give<cef_request_t>{watch.request.get()},
                          Give<cef_response_t>{told.get()}, &new_url);
  cef_string_utf16_clear(&new_url);
}

void Complete(WebKitWebResource* resource, Watch& watch, cef_urlrequest_status_t status,
              cef_errorcode_t error) {
  cef_resource_request_handler_t* h = watch.handler.get();
  if (h == nullptr) return;
  if (h->on_resource_load_complete == nullptr) {
    watch = Watch{};
    return;
  }
  WebKitURIResponse* response = webkit_web_resource_get_response(resource);
  cef_impl::Ref<cef_response_t> told = ResponseOf(response, error);
  const auto length =
      response != nullptr ? static_cast<int64_t>(webkit_uri_response_get_content_length(response))
                          : int64_t{0};
  h->on_resource_load_complete(h, Give<cef_browser_t>{watch.scope.browser.get()},
                               Give<cef_frame_t>{watch.scope.frame.get()},
                               Give<cef_request_t>{watch.request.get()},
                               Give<cef_response_t>{told.get()}, status, length);
  // The resource may stay with its page: what was held for its load goes now.
  watch = Watch{};
}

void Finished(WebKitWebResource* resource, gpointer data) {
  ResponseCame(resource, nullptr, data);
  Complete(resource, WatchOf(data), UR_SUCCESS, ERR_NONE);
}

void Failed(WebKitWebResource* resource, GError* error, gpointer data) {
  const cef_errorcode_t code = ErrorCodeOf(error);
  Complete(resource, WatchOf(data), code == ERR_ABORTED ? UR_CANCELED : UR_FAILED, code);
}

void LoadStarted(WebKitWebView* web_view, WebKitWebResource* resource, WebKitURIRequest* request,
                 gpointer data) {
  BrowserView& view = ViewOf(data);
  const char* uri = webkit_uri_request_get_uri(request);
  const std::string url = uri != nullptr ? uri : "";
  if (TakeShown(web_view, url, &Shown::started)) return;
  auto watch = std::make_unique<Watch>();
  watch->browser = view.identifier();
  watch->scope = ScopeOf(view);
  if (std::optional<Asked> asked = Claim(web_view, url)) {
    watch->request = std::move(asked->request);
    watch->handler = std::move(asked->handler);
  } else {
    // A request the page side did not show (it has no request hook, or the page had not
    // opened its channel yet).
    const bool navigation = IsNavigation(web_view, url);
    watch->request =
        RequestFrom(request, navigation ? RT_MAIN_FRAME : RT_SUB_RESOURCE, TT_EXPLICIT);
    watch->handler = ResourceRequestHandlerFor(watch->scope, watch->request.get(), navigation);
  }
  if (!watch->handler) return;
  Watch* watched = watch.release();
  g_object_set_data_full(G_OBJECT(resource), kWatchKey, watched,
                         [](gpointer data) { delete static_cast<Watch*>(data); });
  g_signal_connect(resource, "notify::response", G_CALLBACK(&ResponseCame), watched);
  g_signal_connect(resource, "sent-request", G_CALLBACK(&SentRequest), watched);
  g_signal_connect(resource, "finished", G_CALLBACK(&Finished), watched);
  g_signal_connect(resource, "failed", G_CALLBACK(&Failed), watched);
}

}  // namespace

void ConnectResourceEvents(BrowserView& view) {
  view.Connect("resource-load-started", G_CALLBACK(&LoadStarted));
}

}  // namespace cef_webkit

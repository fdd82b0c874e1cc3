/*
 * Holds each request of a page until the browser side has answered over a private socket, or until
 * the timeout. Start makes the socket pair and sends one end away, and the constructor connects
 * the two signals. WillSubmitForm stores the body of a submitted form, and the later SendRequest
 * calls Ask, which attaches that body to the matching POST, sends the query and waits. All of this
 * blocks the calling thread, and on failure the request goes on unchanged.
 */
#include "platform/cef/page/request_hook.h"

#include <gio/gunixfdlist.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page_messages.h"
#include "platform/glib/ref.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

namespace messages = cef_page_messages;

messages::Headers HeadersOf(WebKitURIRequest* request) {
  messages::Headers headers;
  SoupMessageHeaders* soup = webkit_uri_request_get_http_headers(request);
  if (soup == nullptr) return headers;
  // A header that occurs several times gives one entry for each occurrence.
  soup_message_headers_foreach(
      soup,
      [](const char* name, const char* value, gpointer out) {
        static_cast<messages::Headers*>(out)->emplace_back(name, value);
      },
      &headers);
  return headers;
}

// The form's action and its fields as a posted form sends them; none for a form not posted as
// URL-encoded fields. Run with the form's value in the layer's own world, where the page cannot
// have changed the functions it calls.
constexpr char kFormBodySource[] =
    "(function (form) {"
    "  if (String(form.method).toLowerCase() !== 'post') return null;"
    "  if (String(form.enctype).toLowerCase() !== 'application/x-www-form-urlencoded') return null;"
    "  return form.action + '\\n' + new URLSearchParams(new FormData(form)).toString();"
    "})";

// The address without its fragment.
std::string_view WithoutFragment(std::string_view url) { return url.substr(0, url.find('#')); }

void Apply(WebKitURIRequest* request, const messages::RequestAnswer& answer) {
  // An empty address in the answer means that the request keeps its own.
  if (!answer.url.empty()) webkit_uri_request_set_uri(request, answer.url.c_str());
  SoupMessageHeaders* soup = webkit_uri_request_get_http_headers(request);
  if (soup == nullptr) return;
  // Removals come before settings, so a name found in both lists ends up with its new value.
  for (const std::string& name : answer.remove_headers) {
    soup_message_headers_remove(soup, name.c_str());
  }
  for (const auto& [name, value] : answer.set_headers) {
    soup_message_headers_replace(soup, name.c_str(), value.c_str());
  }
}

}  // namespace

std::unique_ptr<RequestHook> RequestHook::Start(WebKitWebPage* page,
                                                std::chrono::milliseconds timeout) {
  int ends[2];
  // SOCK_SEQPACKET keeps message boundaries, so one recv takes exactly one answer and no framing
  // is needed.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  GUnixFDList* list = g_unix_fd_list_new();
  // The list stores a duplicate of the descriptor, so this end is closed next whether the append
  // worked or not.
  bool handed = g_unix_fd_list_append(list, ends[1], nullptr) >= 0;
  close(ends[1]);
  if (!handed) {
    g_object_unref(list);
    close(ends[0]);
    return nullptr;
  }
  webkit_web_page_send_message_to_view(
      page, webkit_user_message_new_with_fd_list(messages::kRequestChannel, nullptr, list),
      nullptr, nullptr, nullptr);
  g_object_unref(list);
  return std::unique_ptr<RequestHook>(new RequestHook(page, ends[0], timeout));
}

// The signal connections are declared last in the class, so they are made once the other members
// are ready for the handlers, and they are destroyed first.
RequestHook::RequestHook(WebKitWebPage* page, int socket, std::chrono::milliseconds timeout)
    : page_id_(webkit_web_page_get_id(page)),
      socket_(socket),
      timeout_(timeout),
      send_request_(page, "send-request", G_CALLBACK(&RequestHook::SendRequest), this),
      will_submit_form_(webkit_web_page_get_form_manager(page, IsolatedWorld()), "will-submit-form",
                        G_CALLBACK(&RequestHook::WillSubmitForm), this) {}

void RequestHook::WillSubmitForm(WebKitWebFormManager*, JSCValue* form, WebKitFrame*, WebKitFrame*,
                                 gpointer data) {
  auto* self = static_cast<RequestHook*>(data);
  // The previous form is forgotten before any early return, so a form that cannot be read never
  // leaves an older body waiting for the next POST.
  self->submitted_.reset();
  JSCContext* context = jsc_value_get_context(form);
  auto read = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate(context, kFormBodySource, -1));
  auto result = glib::Ref<JSCValue>::Adopt(
      jsc_value_function_call(read.get(), JSC_TYPE_VALUE, form, G_TYPE_NONE));
  // A null from the script and a thrown exception both end here; clearing keeps the exception from
  // staying pending in the shared context.
  if (!result || !jsc_value_is_string(result.get())) {
    jsc_context_clear_exception(context);
    return;
  }
  glib::UniquePtr<char> text(jsc_value_to_string(result.get()));
  std::string_view both(text.get());
  const std::size_t line = both.find('\n');
  // Only the body counts towards the limit: with an action of 20 bytes and the body "a=1&b=2", 28
  // - 20 - 1 gives 7. A longer body is not kept, and its request is sent to the browser side
  // without one.
  if (line == std::string_view::npos || both.size() - line - 1 > kMaxFormBody) return;
  self->submitted_ = Form{std::string(WithoutFragment(both.substr(0, line))),
                          std::string(both.substr(line + 1))};
}

RequestHook::~RequestHook() { close(socket_); }

gboolean RequestHook::SendRequest(WebKitWebPage*, WebKitURIRequest* request,
                                  WebKitURIResponse* redirected, gpointer self) {
  return static_cast<RequestHook*>(self)->Ask(request, redirected != nullptr) ? TRUE : FALSE;
}

bool RequestHook::Ask(WebKitURIRequest* request, bool redirect) {
  messages::RequestQuery query;
  query.id = ++last_id_;
  query.page_id = page_id_;
  const char* method = webkit_uri_request_get_http_method(request);
  query.method = method != nullptr ? method : "GET";
  const char* uri = webkit_uri_request_get_uri(request);
  query.url = uri != nullptr ? uri : "";
  query.headers = HeadersOf(request);
  query.redirect = redirect;
  // The address has to match the form's action, because another POST may come before the form's
  // own. The body is used once, then forgotten.
  if (submitted_ && query.method == "POST" && !redirect &&
      WithoutFragment(query.url) == submitted_->action) {
    query.body = std::move(submitted_->body);
    submitted_.reset();
  }
  std::string datagram = messages::ToDatagram(query);
  // MSG_NOSIGNAL turns a closed other end into an error here instead of a SIGPIPE that would end
  // the process.
  if (send(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL) < 0) return false;

  // One deadline covers all rounds of the loop, so interruptions and stale answers do not extend
  // the wait. With a timeout of 200 ms, a stale answer after 150 ms leaves 50 ms for the next
  // poll.
  const auto end = std::chrono::steady_clock::now() + timeout_;
  std::string buffer(messages::kMaxRequestDatagram, '\0');
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{socket_, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled <= 0 || (ready.revents & POLLIN) == 0) {
      if (polled < 0 && errno == EINTR) continue;
      return false;
    }
    // MSG_TRUNC makes recv return the full length of the datagram even when the buffer cut it
    // short, which is how the next test notices one that is too long.
    ssize_t got = recv(socket_, buffer.data(), buffer.size(), MSG_TRUNC);
    if (got <= 0) return false;
    if (static_cast<std::size_t>(got) > buffer.size()) continue;  // too long: not read
    std::optional<messages::RequestAnswer> answer =
        messages::ReadRequestAnswer(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    if (!answer || answer->id != query.id) continue;  // a late answer to an earlier request
    // Tested before Apply, so a cancelled request is left as it was.
    if (answer->cancel) return true;
    Apply(request, *answer);
    return false;
  }
}

}  // namespace cef_page
